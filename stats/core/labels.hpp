#pragma once
// The label texts that the classifiers return and that the tables, the
// filter and the selection tool compare with. They are part of the
// program's interface: column labels, list items and stored settings use
// exactly these bytes (GBK). Every view points to static storage.

#include <string_view>

namespace stats::labels {

// Group type.
inline constexpr std::string_view kLeopard = "豹子";
inline constexpr std::string_view kGroupThree = "组三";
inline constexpr std::string_view kGroupSix = "组六";

// Consecutive class.
inline constexpr std::string_view kThreeInRow = "三连";
inline constexpr std::string_view kConsecutive = "连号";
inline constexpr std::string_view kNoConsecutive = "无连";

// Repeat class against the previous draw.
inline constexpr std::string_view kNoRepeat = "无重";
inline constexpr std::string_view kOneRepeat = "一重";
inline constexpr std::string_view kTwoRepeats = "二重";

// Positions and position pairs.
inline constexpr std::string_view kHundredsPlace = "百位";
inline constexpr std::string_view kTensPlace = "十位";
inline constexpr std::string_view kUnitsPlace = "个位";
inline constexpr std::string_view kHundredsTens = "百十";
inline constexpr std::string_view kHundredsUnits = "百个";
inline constexpr std::string_view kTensUnits = "十个";

// Middle offset of the sorted digits.
inline constexpr std::string_view kLeftOffset = "左偏";
inline constexpr std::string_view kCentred = "居中";
inline constexpr std::string_view kRightOffset = "右偏";

// Larger part of a group-three number.
inline constexpr std::string_view kSingleLarger = "单号大";
inline constexpr std::string_view kDoubleLarger = "复号大";

// Per-digit classes.
inline constexpr std::string_view kOdd = "奇";
inline constexpr std::string_view kEven = "偶";
inline constexpr std::string_view kBig = "大";
inline constexpr std::string_view kMiddle = "中";
inline constexpr std::string_view kSmall = "小";
inline constexpr std::string_view kOutOfRange = "错";
inline constexpr std::string_view kPrime = "质";
inline constexpr std::string_view kComposite = "合";

// Order of the span ends, and of the digits by size.
inline constexpr std::string_view kHighLow = "高低";
inline constexpr std::string_view kLowHigh = "低高";
inline constexpr std::string_view kHigh = "高";
inline constexpr std::string_view kLow = "低";
inline constexpr std::string_view kLevel = "平";

// User-defined two-way classes (first label, second label) and the
// heaven-earth-man class.
inline constexpr std::string_view kSmile = "笑";
inline constexpr std::string_view kSquint = "眯";
inline constexpr std::string_view kJoy = "乐";
inline constexpr std::string_view kLaugh = "呵";
inline constexpr std::string_view kSmooth = "顺";
inline constexpr std::string_view kGain = "利";
inline constexpr std::string_view kHeaven = "天";
inline constexpr std::string_view kEarth = "地";
inline constexpr std::string_view kMan = "人";

// Answers for "no such value".
inline constexpr std::string_view kNoPairPosition = "lll";  // no consecutive pair
inline constexpr std::string_view kMinusOne = "-1";         // invalid kind of a ratio or pair sum
inline constexpr std::string_view kNoGroupThree = "0";      // not a group-three number

}  // namespace stats::labels
