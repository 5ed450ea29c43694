#include <ostream>

#include "Commands.h"

namespace tessarine::tool {

int runLevelCommand(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
  err << "tessarine-tool level: not available yet\n";
  return 1;
}

}  // namespace tessarine::tool
