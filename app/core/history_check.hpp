#pragma once
// The one check of a whole draw history, before it is written anywhere: by
// the build's data tool from a published CSV, by hand entry before a draw
// is added, and by the download before a received history replaces the
// kept one. A history that fails it is never written.
//
// A sound history has at least one draw; every issue ("期号") is seven
// digits and greater than the one before it; every number ("开奖号") is
// `digits` digits (three for "福彩3D" and "排列3", five for "排列5"); every
// test number ("试机号") is empty or `digits` digits. The machine and ball
// fields ("机", "球") are free text.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/recorddb/record_table.hpp"

namespace shell {

// The number length of the game histories.
inline constexpr int kPickThreeDigits = 3;  // "福彩3D", "排列3"
inline constexpr int kPickFiveDigits = 5;   // "排列5"

// The fields a draw history is stored with, in order.
inline constexpr std::string_view kHistoryFieldNames[] = {"试机号", "期号", "开奖号", "机", "球"};

// One draw as the check sees it (GBK bytes; a view, the caller keeps the
// texts).
struct HistoryDraw {
  std::string_view test_number;
  std::string_view issue;
  std::string_view number;
};

// What is wrong with a history: `reason` is empty when it is sound,
// otherwise a text for the user (GBK) naming the value at fault; `draw` is
// the 0-based position of the first draw at fault (0 for a history without
// draws or without a field).
struct HistoryCheck {
  std::string reason;
  std::size_t draw = 0;
  bool ok() const { return reason.empty(); }
};

// Whether `text` is exactly `count` ASCII digits: the test every issue and
// number of a draw passes.
bool IsDigits(std::string_view text, std::size_t count);

// The draws in order, for a game of `digits`-digit numbers.
HistoryCheck CheckHistory(std::span<const HistoryDraw> draws, int digits);

// A history database's records: first that it has the fields "试机号",
// "期号" and "开奖号" (the missing one is named), then its draws as above.
// Records marked deleted are not part of the history.
HistoryCheck CheckHistory(const recorddb::RecordTable& table, int digits);

// A kept history as the program and its tools open it ("3d.dat", "p3.dat",
// "pl5.dat"): as CheckHistory, except that a database with the fields and
// no draws is sound, the empty history the build ships when it has no
// published one.
HistoryCheck CheckKeptHistory(const recorddb::RecordTable& table, int digits);

// The number length of a kept history by its file name: 3 for "3d.dat"
// and "p3.dat", 5 for "pl5.dat", nothing for another name.
std::optional<int> KeptHistoryDigits(std::string_view file_name);

// The notice for a kept history that fails its check (GBK): names the file
// and what is wrong with it.
std::string RefusedHistoryNotice(std::string_view file_name, const HistoryCheck& check);

// The kept history `file_name` ("3d.dat", "p3.dat", "pl5.dat") whose
// records are `table`, checked with its game's number length: the notice
// that refuses it, or the empty text when it is sound.
std::string RefusalOfKeptHistory(std::string_view file_name, const recorddb::RecordTable& table);

}  // namespace shell
