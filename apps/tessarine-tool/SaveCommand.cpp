// tessarine-tool save show|write FILE [--key PHRASE]: a save file's record as JSON, and a save file
// written from JSON, for support. FILE is any path; the record is encrypted under the save key unless
// --key gives another pass phrase. No pass phrase is ever printed.
//
// The JSON form of a record:
//   {"level": 12, "rotations": {"columns": 3, "rows": 5, "values": [[...5 rows...], ...3 columns...]},
//    "moves": 40, "time": 61.5}
// values[column][row] is the rotation of the tile at [column, row]; "rotations" is null for a record
// without a board. A time that is not a finite number prints as null (and such JSON is not accepted
// back).
//
// Exit codes: 0 done; 1 the file cannot be read, decoded or written; 2 bad arguments or bad JSON, in
// which case nothing is written.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <istream>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "platform/storage/FileSystem.h"
#include "puzzle/GameData.h"
#include "state/Constants.h"
#include "state/RC4.h"
#include "state/SaveFormat.h"

namespace tessarine::tool {

namespace {

constexpr int kDone = 0;
constexpr int kFileFailed = 1;
constexpr int kBadArguments = 2;

using Json = nlohmann::ordered_json;

void printSaveUsage(std::ostream& err) { err << "usage: tessarine-tool save show|write FILE [--key PHRASE]\n"; }

struct SaveArguments {
  std::string action;
  std::string file;
  std::string key{Constants::key};
};

std::optional<SaveArguments> parseArguments(const std::vector<std::string>& arguments, std::ostream& err) {
  const bool shapeIsRight = (arguments.size() == 2 || (arguments.size() == 4 && arguments[2] == "--key")) &&
                            (arguments[0] == "show" || arguments[0] == "write");
  if (!shapeIsRight) {
    printSaveUsage(err);
    return std::nullopt;
  }
  SaveArguments parsed{.action = arguments[0], .file = arguments[1]};
  if (arguments.size() == 4) {
    if (arguments[3].empty()) {
      err << "tessarine-tool save: the pass phrase must not be empty\n";
      return std::nullopt;
    }
    parsed.key = arguments[3];
  }
  return parsed;
}

// The float's shortest decimal form, as the double nearest to it, so that 12.3F prints as 12.3 rather
// than as the double 12.300000190734863; read back as a float it gives the same value.
double shortestDecimal(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double result = 0.0;
  std::from_chars(text, written.ptr, result);
  return result;
}

Json recordJson(const GameData& data) {
  Json rotations = nullptr;
  if (data.rotations) {
    const Grid<std::int32_t>& grid = *data.rotations;
    Json columns = Json::array();
    for (std::int32_t column = 0; column < grid.columns(); ++column) {
      Json rows = Json::array();
      for (std::int32_t row = 0; row < grid.rows(); ++row) rows.push_back(grid.at(column, row));
      columns.push_back(std::move(rows));
    }
    rotations = Json{{"columns", grid.columns()}, {"rows", grid.rows()}, {"values", std::move(columns)}};
  }
  Json record = Json::object();
  record["level"] = data.level;
  record["rotations"] = std::move(rotations);
  record["moves"] = data.moves;
  record["time"] = std::isfinite(data.time) ? Json(shortestDecimal(data.time)) : Json(nullptr);
  return record;
}

// Reads the JSON form back, checking every field; `error` says what is wrong.
class RecordReader {
 public:
  std::optional<GameData> read(const Json& json) {
    if (!json.is_object()) return fail("the record must be a JSON object");
    if (!onlyFields(json, {"level", "rotations", "moves", "time"}, "the record")) return std::nullopt;
    GameData data;
    if (!int32Field(json, "level", data.level) || !int32Field(json, "moves", data.moves) || !timeField(json, data.time)) {
      return std::nullopt;
    }
    if (!json.contains("rotations")) return fail("\"rotations\" is missing");
    const Json& rotations = json["rotations"];
    if (!rotations.is_null()) {
      data.rotations = readGrid(rotations);
      if (!data.rotations) return std::nullopt;
    }
    return data;
  }

  const std::string& error() const { return error_; }

 private:
  std::nullopt_t fail(std::string message) {
    error_ = std::move(message);
    return std::nullopt;
  }

  bool onlyFields(const Json& object, std::initializer_list<std::string_view> names, std::string_view what) {
    for (const auto& [key, value] : object.items()) {
      if (std::find(names.begin(), names.end(), key) == names.end()) {
        fail(std::string(what) + " has an unknown field \"" + key + "\"");
        return false;
      }
    }
    return true;
  }

  bool int32Value(const Json& value, std::string_view what, std::int32_t& out) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    bool fits = false;
    if (value.is_number_unsigned()) {
      const auto number = value.get<std::uint64_t>();
      fits = number <= static_cast<std::uint64_t>(kMax);
      if (fits) out = static_cast<std::int32_t>(number);
    } else if (value.is_number_integer()) {
      const auto number = value.get<std::int64_t>();
      fits = number >= kMin && number <= kMax;
      if (fits) out = static_cast<std::int32_t>(number);
    }
    if (!fits) fail(std::string(what) + " must be a whole number from -2147483648 to 2147483647");
    return fits;
  }

  bool int32Field(const Json& object, const char* name, std::int32_t& out) {
    if (!object.contains(name)) {
      fail(std::string("\"") + name + "\" is missing");
      return false;
    }
    return int32Value(object[name], std::string("\"") + name + "\"", out);
  }

  bool timeField(const Json& object, float& out) {
    if (!object.contains("time")) {
      fail("\"time\" is missing");
      return false;
    }
    const Json& value = object["time"];
    const double seconds = value.is_number() ? value.get<double>() : std::numeric_limits<double>::quiet_NaN();
    if (!std::isfinite(seconds) || std::fabs(seconds) > std::numeric_limits<float>::max()) {
      fail("\"time\" must be a number within the range of a 32-bit float");
      return false;
    }
    out = static_cast<float>(seconds);
    return true;
  }

  std::optional<Grid<std::int32_t>> readGrid(const Json& rotations) {
    if (!rotations.is_object()) return fail("\"rotations\" must be null or an object");
    if (!onlyFields(rotations, {"columns", "rows", "values"}, "\"rotations\"")) return std::nullopt;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    if (!int32Field(rotations, "columns", columns) || !int32Field(rotations, "rows", rows)) return std::nullopt;
    if (columns < 0 || rows < 0) return fail("\"columns\" and \"rows\" must not be negative");
    if (!rotations.contains("values")) return fail("\"values\" is missing");
    const Json& values = rotations["values"];
    // The values must be there before the grid is made, so its size is bounded by the input.
    if (!values.is_array() || values.size() != static_cast<std::size_t>(columns)) {
      return fail("\"values\" must be an array of " + std::to_string(columns) + " columns");
    }
    for (const Json& column : values) {
      if (!column.is_array() || column.size() != static_cast<std::size_t>(rows)) {
        return fail("every column of \"values\" must be an array of " + std::to_string(rows) + " rotations");
      }
    }
    Grid<std::int32_t> grid(columns, rows);
    for (std::int32_t column = 0; column < columns; ++column) {
      for (std::int32_t row = 0; row < rows; ++row) {
        const std::string what = "values[" + std::to_string(column) + "][" + std::to_string(row) + "]";
        if (!int32Value(values[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)], what, grid.at(column, row))) {
          return std::nullopt;
        }
      }
    }
    return grid;
  }

  std::string error_;
};

int show(const SaveArguments& arguments, std::ostream& out, std::ostream& err) {
  // A save file is a few hundred bytes: a larger one (or /dev/zero, or an endless pipe) is refused after
  // reading one byte past 1 MiB.
  std::string error;
  const std::optional<files::Bytes> encrypted = files::readAtMost(arguments.file, files::kSmallFileLimit, &error);
  if (!encrypted) {
    err << "tessarine-tool save: " << error << "\n";
    return kFileFailed;
  }
  const std::optional<files::Bytes> plaintext = RC4(arguments.key, *encrypted);
  const std::optional<GameData> record = plaintext ? deserializeGameData(*plaintext) : std::nullopt;
  if (!record) {
    err << "Failed to load: '" << arguments.file << "'\n";
    return kFileFailed;
  }
  out << recordJson(*record).dump() << '\n';
  return kDone;
}

int write(const SaveArguments& arguments, std::istream& in, std::ostream& err) {
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    err << "tessarine-tool save: standard input is not valid JSON\n";
    return kBadArguments;
  }
  RecordReader reader;
  const std::optional<GameData> record = reader.read(json);
  if (!record) {
    err << "tessarine-tool save: " << reader.error() << '\n';
    return kBadArguments;
  }
  const std::optional<files::Bytes> encrypted = RC4(arguments.key, serializeGameData(*record));
  std::string error;
  if (!encrypted || !files::writeAtomically(arguments.file, *encrypted, &error)) {
    err << "tessarine-tool save: cannot write '" << arguments.file << "': " << error << '\n';
    return kFileFailed;
  }
  return kDone;
}

}  // namespace

int runSaveCommand(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::optional<SaveArguments> parsed = parseArguments(arguments, err);
  if (!parsed) return kBadArguments;
  try {
    return parsed->action == "show" ? show(*parsed, out, err) : write(*parsed, in, err);
  } catch (const std::exception& failure) {
    // Only running out of memory can get here; every input is checked before it is used.
    err << "tessarine-tool save: " << failure.what() << '\n';
    return kFileFailed;
  }
}

}  // namespace tessarine::tool
