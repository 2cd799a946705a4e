#include <iostream>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    bc::AppOptions options;
    if (const auto exit = bc::CommandLine::parse(argc, argv, options, std::cout, std::cerr)) return *exit;
    return bc::App(options).run();
}
