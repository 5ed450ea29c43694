#include <ostream>

#include "Commands.h"

namespace tessarine::tool {

int runSaveCommand(const std::vector<std::string>&, std::istream&, std::ostream&, std::ostream& err) {
  err << "tessarine-tool save: not available yet\n";
  return 1;
}

}  // namespace tessarine::tool
