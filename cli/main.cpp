#include <QCoreApplication>

#include <iostream>
#include <string>
#include <vector>

#include "cli/Z83Ctl.h"

int main(int argc, char** argv) {
    // The serial ports run their events on threads of their own; they need the application object.
    QCoreApplication app(argc, argv);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return z83::cli::run(arguments, std::cout, std::cerr);
}
