/*
 * Turns the daily board's progress into JSON and back. Saving writes what it is given; loading
 * trusts nothing and checks each value before reading it, then the record as a whole against the
 * board. Text that fails any check is set aside through the file object, and the caller gets no
 * progress.
 */
#include "state/DailyProgressFile.h"

#include <cmath>
#include <limits>
#include <utility>

#include "puzzle/CalendarDate.h"
#include "puzzle/DailyBoard.h"

namespace tessarine {

namespace {

using Json = nlohmann::json;

// The outer array holds the columns, so a grid of 2 columns and 3 rows becomes two arrays of three
// numbers.
Json rotationsJson(const Grid<std::int32_t>& rotations) {
  Json columns = Json::array();
  for (std::int32_t column = 0; column < rotations.columns(); ++column) {
    Json rows = Json::array();
    for (std::int32_t row = 0; row < rotations.rows(); ++row) rows.push_back(rotations.at(column, row));
    columns.push_back(std::move(rows));
  }
  return columns;
}

// Goes by the stored kind, so 3.0 is refused although it is whole. The range is compared in 64
// bits: 2147483648 fails here instead of being narrowed by a later get.
bool isInt32(const Json& value) {
  return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
         value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
}

// A rectangular grid of 32-bit integers, [column][row]; its fit to the board is checked afterwards.
std::optional<Grid<std::int32_t>> rotationsOf(const Json& columns) {
  // The emptiness test must come before front(), which needs at least one element.
  if (!columns.is_array() || columns.empty() || !columns.front().is_array()) return std::nullopt;
  const auto rows = static_cast<std::int32_t>(columns.front().size());
  Grid<std::int32_t> grid(static_cast<std::int32_t>(columns.size()), rows);
  for (std::int32_t column = 0; column < grid.columns(); ++column) {
    const Json& cells = columns.at(static_cast<std::size_t>(column));
    // The first column sets the height for the others: [[0,1],[2]] is refused at its second
    // column.
    if (!cells.is_array() || static_cast<std::int32_t>(cells.size()) != rows) return std::nullopt;
    for (std::int32_t row = 0; row < rows; ++row) {
      const Json& value = cells.at(static_cast<std::size_t>(row));
      if (!isInt32(value)) return std::nullopt;
      grid.at(column, row) = value.get<std::int32_t>();
    }
  }
  return grid;
}

// The progress in the text, when every value is there, of its kind, and the board is its date's.
std::optional<DailyProgress> progressOf(const Json& text) {
  if (!text.is_object()) return std::nullopt;
  const Json* date = text.contains("date") ? &text.at("date") : nullptr;
  const std::optional<CalendarDate> day = date && date->is_string() ? CalendarDate::parse(date->get<std::string>()) : std::nullopt;
  // The level repeats what the date already fixes, so a file whose two values disagree is refused.
  // The order of the tests matters: the day is dereferenced, and the level read, only once each is
  // known to be there.
  if (!day || !text.contains("level") || !isInt32(text.at("level")) || text.at("level").get<std::int32_t>() != dailySeed(*day)) {
    return std::nullopt;
  }
  if (!text.contains("moves") || !isInt32(text.at("moves")) || text.at("moves").get<std::int32_t>() < 0) return std::nullopt;
  if (!text.contains("time") || !text.at("time").is_number()) return std::nullopt;
  const double time = text.at("time").get<double>();
  // Checked while still a double, because 1e39 is finite here but does not fit the float it is
  // narrowed to below.
  if (!std::isfinite(time) || time < 0.0 || time > std::numeric_limits<float>::max()) return std::nullopt;
  DailyProgress progress;
  progress.day = day->dayNumber();
  progress.record.level = dailySeed(*day);
  progress.record.moves = text.at("moves").get<std::int32_t>();
  progress.record.time = static_cast<float>(time);
  // Absent or null rotations are valid and leave the record without a grid; a malformed grid
  // refuses the whole file.
  if (text.contains("rotations") && !text.at("rotations").is_null()) {
    progress.record.rotations = rotationsOf(text.at("rotations"));
    if (!progress.record.rotations) return std::nullopt;
  }
  // Comes last because it needs the completed record.
  if (!boardPlaysRecord(progress.record, mazeSizeFor(kDailyDifficulty))) return std::nullopt;
  return progress;
}

}  // namespace

DailyProgressFile::DailyProgressFile(std::string folder, Log& log) : file_(std::move(folder), kName, log) {}

std::optional<DailyProgress> DailyProgressFile::load() {
  const std::optional<Json> text = file_.load();
  if (!text) return std::nullopt;
  std::optional<DailyProgress> progress = progressOf(*text);
  if (!progress) file_.keepAside("it holds no daily board that can be played");
  return progress;
}

bool DailyProgressFile::save(const DailyProgress& progress) {
  // The rotations stay null unless the record has a grid, and progressOf reads null back as none.
  Json text = {{"date", CalendarDate::fromDayNumber(progress.day).text()},
               {"level", progress.record.level},
               {"moves", progress.record.moves},
               {"time", progress.record.time},
               {"rotations", nullptr}};
  if (progress.record.rotations) text["rotations"] = rotationsJson(*progress.record.rotations);
  return file_.save(text);
}

}  // namespace tessarine
