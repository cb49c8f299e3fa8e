/*
 * Hands the command line to Application::Run and returns its status.
 */
#include "app/application.h"

int main(int argc, char** argv) { return app::Application::Run(argc, argv); }
