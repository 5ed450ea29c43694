#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tessarine::tool {

// Each command takes the words after its name and returns the process exit code.
int runLevelCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int runSaveCommand(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace tessarine::tool
