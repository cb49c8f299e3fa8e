// Writes a manual page for the install: fwump_manual_page PROGRAM OUTPUT DATE, PROGRAM being
// fwump (section 6) or fwump-board (section 1).
#include <fstream>
#include <iostream>
#include <string_view>

#include "app/manual_page.h"
#include "board/board_command_line.h"

int main(int argc, char** argv) {
    const std::string_view program = argc == 4 ? argv[1] : "";
    if (program != "fwump" && program != "fwump-board") {
        std::cerr << "usage: fwump_manual_page fwump|fwump-board OUTPUT DATE\n";
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << (program == "fwump" ? app::ManualPage(argv[3]) : board::BoardManualPage(argv[3]));
    out.close();
    if (!out) {
        std::cerr << "fwump_manual_page: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
