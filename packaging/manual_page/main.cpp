// Writes fwump(6) for the install: fwump_manual_page OUTPUT DATE
#include <fstream>
#include <iostream>

#include "app/manual_page.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fwump_manual_page OUTPUT DATE\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << app::ManualPage(argv[2]);
    out.close();
    if (!out) {
        std::cerr << "fwump_manual_page: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
