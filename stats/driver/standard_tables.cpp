// The routines of every table that exists, registered by table number.
// Kept apart from the dispatch itself so that code which only needs the
// menu texts does not pull in the tables.
#include <algorithm>
#include <string>
#include <vector>

#include "stats/core/basic_tables/basic_tables.hpp"
#include "stats/tables/class_tables/class_tables.hpp"
#include "stats/tables/compound_sets/compound_sets.hpp"
#include "stats/tables/distribution_tables/distribution_tables.hpp"
#include "stats/tables/feature_tables/feature_tables.hpp"
#include "stats/tables/frame_only/frame_only_tables.hpp"
#include "stats/tables/order_tables/order_tables.hpp"
#include "stats/tables/pairs/pair_tables.hpp"
#include "stats/tables/shape_tables/shape_tables.hpp"
#include "stats/driver/table_dispatch.hpp"

namespace stats {

namespace {

// Every table whose routines exist, by table number. The text is the menu
// item's as the dispatch designs it, a check that the number is the one
// meant: MakeTableDispatch refuses a registration that does not fit.
constexpr TableRegistration kRegisteredTables[] = {
    {1, "综 合 表", {BuildCompositeTableHeader, FillCompositeTableRows, ComputeCompositeTableStatistics}},
    {2, "和 值 表", {BuildSumTableHeader, FillSumTableRows, ComputeSumTableStatistics}},
    {3, "和 尾 表", {BuildSumTailTableHeader, FillSumTailTableRows, ComputeSumTailTableStatistics}},
    {4, "跨 散 度", {BuildSpanTableHeader, FillSpanTableRows, ComputeSpanTableStatistics}},
    {5, "二分类表", {BuildBinaryClassTableHeader, FillBinaryClassTableRows, ComputeBinaryClassTableStatistics}},
    {6, "除 三 余", {BuildMod3TableHeader, FillMod3TableRows, ComputeMod3TableStatistics}},
    {7, "大 中 小",
     {BuildBigMiddleSmallTableHeader, FillBigMiddleSmallTableRows, ComputeBigMiddleSmallTableStatistics}},
    {8, "位 和 1", {BuildPairSumTable1Header, FillPairSumTable1Rows, ComputePairSumTable1Statistics}},
    {9, "位 和 2", {BuildPairSumTable2Header, FillPairSumTable2Rows, ComputePairSumTable2Statistics}},
    {10, "位  合", {BuildPairSumTailTableHeader, FillPairSumTailTableRows, ComputePairSumTailTableStatistics}},
    {11, "位  差",
     {BuildPairDifferenceTableHeader, FillPairDifferenceTableRows, ComputePairDifferenceTableStatistics}},
    {12, "形 态 1", {BuildPairShapeTable1Header, FillPairShapeTable1Rows, ComputePairShapeTable1Statistics}},
    {13, "形 态 2", {BuildPairShapeTable2Header, FillPairShapeTable2Rows, ComputePairShapeTable2Statistics}},
    {14, "双除三余", {BuildPairMod3TableHeader, FillPairMod3TableRows, ComputePairMod3TableStatistics}},
    {15, "双大中小",
     {BuildPairBigMiddleSmallTableHeader, FillPairBigMiddleSmallTableRows, ComputePairBigMiddleSmallTableStatistics}},
    {16, "号码分布",
     {BuildDigitDistributionTableHeader, FillDigitDistributionTableRows, ComputeDigitDistributionTableStatistics}},
    {17, "二码分布",
     {BuildTwoDigitDistributionTableHeader, FillTwoDigitDistributionTableRows,
      ComputeTwoDigitDistributionTableStatistics}},
    {18, "四码复式1",
     {BuildFourDigitSetTable1Header, FillFourDigitSetTable1Rows, ComputeFourDigitSetTableStatistics}},
    {19, "四码复式2",
     {BuildFourDigitSetTable2Header, FillFourDigitSetTable2Rows, ComputeFourDigitSetTableStatistics}},
    {20, "五码复式", {BuildFiveDigitSetTableHeader, FillFiveDigitSetTableRows, ComputeFiveDigitSetTableStatistics}},
    {21, "六码复式", {BuildSixDigitSetTableHeader, FillSixDigitSetTableRows, ComputeSixDigitSetTableStatistics}},
    {22, "七码复式",
     {BuildSevenDigitSetTableHeader, FillSevenDigitSetTableRows, ComputeSevenDigitSetTableStatistics}},
    {23, "升降走势",
     {BuildHighMiddleLowOrderTableHeader, FillHighMiddleLowOrderTableRows, ComputeHighMiddleLowOrderTableStatistics}},
    {24, "分类六码",
     {BuildClassifiedSixDigitSetTableHeader, FillClassifiedSixDigitSetTableRows,
      ComputeClassifiedSixDigitSetTableStatistics}},
    {25, "分类七码",
     {BuildClassifiedSevenDigitSetTableHeader, FillClassifiedSevenDigitSetTableRows,
      ComputeClassifiedSevenDigitSetTableStatistics}},
    {26, "百位特征",
     {BuildPositionFeatureTableHeader, FillHundredsFeatureTableRows, ComputeHundredsFeatureTableStatistics}},
    {27, "十位特征", {BuildPositionFeatureTableHeader, FillTensFeatureTableRows, ComputeTensFeatureTableStatistics}},
    {28, "个位特征",
     {BuildPositionFeatureTableHeader, FillUnitsFeatureTableRows, ComputeUnitsFeatureTableStatistics}},
    {29, "组六特征",
     {BuildGroupSixFeatureTableHeader, FillGroupSixFeatureTableRows, ComputeGroupSixFeatureTableStatistics}},
    {30, "组三特征",
     {BuildGroupThreeFeatureTableHeader, FillGroupThreeFeatureTableRows, ComputeGroupThreeFeatureTableStatistics}},
    {31, "连号特征",
     {BuildConsecutiveDigitFeatureTableHeader, FillConsecutiveDigitFeatureTableRows,
      ComputeConsecutiveDigitFeatureTableStatistics}},
    {32, "Tav二分类",
     {BuildCustomBinaryClassTableHeader, FillCustomBinaryClassTableRows, ComputeCustomBinaryClassTableStatistics}},
    {33, "Tav三分类",
     {BuildHeavenEarthManClassTableHeader, FillHeavenEarthManClassTableRows, ComputeHeavenEarthManClassTableStatistics}},
    {34, "分类Tav六码",
     {BuildCustomClassSixDigitSetTableHeader, FillCustomClassSixDigitSetTableRows,
      ComputeCustomClassSixDigitSetTableStatistics}},
    {35, "分类Tav七码",
     {BuildCustomClassSevenDigitSetTableHeader, FillCustomClassSevenDigitSetTableRows,
      ComputeCustomClassSevenDigitSetTableStatistics}},
    {36, "Tav六七码",
     {BuildPermutedDigitSetTableHeader, FillPermutedDigitSetTableRows, ComputePermutedDigitSetTableStatistics}},
    {37, "Tav双位形态",
     {BuildCustomClassPairShapeTableHeader, FillCustomClassPairShapeTableRows,
      ComputeCustomClassPairShapeTableStatistics}},
    {38, "位差合形态",
     {BuildPairDiffSumShapeTableHeader, FillPairDiffSumShapeTableRows, ComputePairDiffSumShapeTableStatistics}},
    {39, "Tav跨度表", {BuildSpanShapeTableHeader, FillSpanShapeTableRows, ComputeSpanShapeTableStatistics}},
    {40, "Tav 二 码",
     {BuildClassTwoDigitCodeTableHeader, FillClassTwoDigitCodeTableRows, ComputeClassTwoDigitCodeTableStatistics}},
    {41, "Tav 位 和",
     {BuildOverallPairSumTableHeader, FillOverallPairSumTableRows, ComputeOverallPairSumTableStatistics}},
    {43, "重号和9差5",
     {BuildRepeatSumNineDiffFiveTableHeader, FillRepeatSumNineDiffFiveTableRows,
      ComputeRepeatSumNineDiffFiveTableStatistics}},
};

}  // namespace

// The span points into the constexpr array, whose storage and text literals last for the whole
// program, so a caller may keep it without owning anything.
std::span<const TableRegistration> TableRegistrations() { return kRegisteredTables; }

// Each registration runs through independent tests and one can add several problems, so a single
// call reports everything at once. Table 2 given with the text "和值表" and no rows routine yields
// two entries, one for the text and one for the routines. The function only collects; throwing is
// left to MakeTableDispatch.
std::vector<std::string> CheckTableRegistrations(std::span<const TableRegistration> registrations) {
  // A freshly constructed dispatch already has the 43 numbers and texts, which is all the
  // comparison needs. StandardTableDispatch must not be called here: its static is initialised
  // through this very function, and entering that initialisation again is undefined.
  const TableDispatch design;
  std::vector<std::string> problems;
  std::vector<int> seen;
  for (const TableRegistration& r : registrations) {
    // The text quoted here is the registration's own, so a mismatch report shows both what was
    // registered and what the menu reads.
    const std::string name = "table " + std::to_string(r.number) + " \"" + std::string(r.menu_text) + "\"";
    const TableEntry* entry = design.FindByNumber(r.number);
    // The null test has to come first because the branch after it reads entry->menu_text. Numbers
    // 0 and 44 both end here, and their text is then not compared at all.
    if (!entry) {
      problems.push_back(name + ": no menu item has this number");
    } else if (entry->menu_text != r.menu_text) {
      // The texts are compared byte for byte, blanks included, so "和值表" does not pass for "和 值 表".
      problems.push_back(name + ": the menu item of this number reads \"" + std::string(entry->menu_text) + "\"");
    }
    // This is stricter than TableEntry::HasRoutines, which is satisfied by any one of the three.
    // BuildTableGrid skips a null routine without complaint, so a half-filled registration has to
    // be caught here.
    if (!r.routines.header || !r.routines.rows || !r.routines.statistics) {
      problems.push_back(name + ": not all three routines are given");
    }
    // The search must run before the number is appended, or each registration would find itself.
    // The first use of a number passes and each later one is reported, so a number given three
    // times yields two problems.
    if (std::find(seen.begin(), seen.end(), r.number) != seen.end()) problems.push_back(name + ": registered twice");
    seen.push_back(r.number);
  }
  return problems;
}

// The whole list is checked before any routine is set, so the caller gets either a complete
// dispatch or an exception, never a partly filled one.
TableDispatch MakeTableDispatch(std::span<const TableRegistration> registrations) {
  const std::vector<std::string> problems = CheckTableRegistrations(registrations);
  if (!problems.empty()) {
    std::string report = "the table registrations do not fit the menu:";
    for (const std::string& problem : problems) report += "\n  " + problem;
    // The exception keeps its own copy of the text, so the local string may go out of scope while
    // the stack unwinds.
    throw TableRegistrationError(report);
  }
  TableDispatch dispatch;
  // The result of SetRoutines can be ignored because the check above has already rejected numbers
  // outside 1 to 43. A number that is not in the list, such as 42 in the standard one, keeps its
  // null routines and is no error.
  for (const TableRegistration& r : registrations) dispatch.SetRoutines(r.number, r.routines);
  // Returning by value is enough: the entries' texts and retitles are views of constant data with
  // static lifetime, so they stay valid in a copy.
  return dispatch;
}

const TableDispatch& StandardTableDispatch() {
  // The language runs this initialisation once, even when several threads arrive together. If it
  // throws, the static stays uninitialised and the next call tries again, failing the same way.
  // After success the returned reference is valid until the program's static objects are
  // destroyed.
  static const TableDispatch dispatch = MakeTableDispatch(kRegisteredTables);
  return dispatch;
}

}  // namespace stats
