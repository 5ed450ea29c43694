// tessarine-tool: inspection and support commands that run without a window.
#include <iostream>
#include <string>
#include <vector>

#include "Commands.h"

namespace {

// The caller picks the stream: standard output when help was asked for, standard error when the
// command line was wrong.
void printUsage(std::ostream& out) {
  out << "usage: tessarine-tool <command> [arguments]\n"
         "  level easy|medium|hard N           print the board of a level as JSON\n"
         "  daily YYYY-MM-DD                   print the daily board of a date as JSON\n"
         "  save show FILE [--key PHRASE]      print a save file's record as JSON\n"
         "  save write FILE [--key PHRASE]     write a save file from JSON on standard input\n"
         "  --version                          print the version\n";
}

}  // namespace

int main(int argc, char** argv) {
  // The program's own name is skipped, so words[0] is the command or a lone option.
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) {
    printUsage(std::cerr);
    return 2;
  }
  // --help and --version stand alone: anything after them is a wrong command line.
  const bool helpOrVersion = words[0] == "--help" || words[0] == "-h" || words[0] == "--version";
  if (helpOrVersion && words.size() > 1) {
    std::cerr << "tessarine-tool: " << words[0] << " takes no arguments, not '" << words[1] << "'\n";
    return 2;
  }
  if (words[0] == "--help" || words[0] == "-h") {
    printUsage(std::cout);
    return 0;
  }
  if (words[0] == "--version") {
    // The two literals are joined at compile time, so TESSARINE_VERSION must expand to a string
    // literal.
    std::cout << "tessarine-tool " TESSARINE_VERSION "\n";
    return 0;
  }
  const std::string command = words[0];
  // There is at least one word by now, so begin() + 1 is valid; it may equal end(), which leaves
  // the command an empty list to reject. For "level hard 3" the rest is "hard", "3", the two words
  // runLevelCommand requires.
  const std::vector<std::string> rest(words.begin() + 1, words.end());
  if (command == "level") return tessarine::tool::runLevelCommand(rest, std::cout, std::cerr);
  if (command == "daily") return tessarine::tool::runDailyCommand(rest, std::cout, std::cerr);
  if (command == "save") return tessarine::tool::runSaveCommand(rest, std::cin, std::cout, std::cerr);
  std::cerr << "tessarine-tool: unknown command '" << command << "'\n";
  printUsage(std::cerr);
  // The same exit code that the commands return for bad arguments.
  return 2;
}
