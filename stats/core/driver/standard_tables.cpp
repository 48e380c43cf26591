// The routines of every table that exists, wired into the dispatch table.
// Kept apart from the dispatch itself so that code which only needs the
// menu texts does not pull in the tables.
#include "stats/core/basic_tables/basic_tables.hpp"
#include "stats/tables/compound_sets/compound_sets.hpp"
#include "stats/tables/distribution_tables/distribution_tables.hpp"
#include "stats/tables/order_tables/order_tables.hpp"
#include "stats/tables/shape_tables/shape_tables.hpp"
#include "stats/core/driver/table_dispatch.hpp"

namespace stats {

namespace {

// Attaches routines to the table with this menu text. A text that FindByText does not find is
// skipped without any error, so a misspelt one leaves its table unwired while the rest still get
// their routines.
void Wire(TableDispatch& dispatch, std::string_view menu_text, const TableRoutines& routines) {
  const TableEntry* entry = dispatch.FindByText(menu_text);
  if (entry) dispatch.SetRoutines(entry->number, routines);
}

// Starts from a default-constructed dispatch, which already has to know the menu entries: Wire
// only sets routines on entries it finds.
TableDispatch MakeStandardDispatch() {
  TableDispatch dispatch;
  // The braces fill TableRoutines by position: header builder, row filler, statistics. The menu
  // text is the only link to the table, so a text changed in the menu has to be changed here too.
  Wire(dispatch, "综 合 表", {BuildCompositeTableHeader, FillCompositeTableRows, ComputeCompositeTableStatistics});
  Wire(dispatch, "和 值 表", {BuildSumTableHeader, FillSumTableRows, ComputeSumTableStatistics});
  Wire(dispatch, "和 尾 表", {BuildSumTailTableHeader, FillSumTailTableRows, ComputeSumTailTableStatistics});
  Wire(dispatch, "跨 散 度", {BuildSpanTableHeader, FillSpanTableRows, ComputeSpanTableStatistics});
  Wire(dispatch, "二分类表",
       {BuildBinaryClassTableHeader, FillBinaryClassTableRows, ComputeBinaryClassTableStatistics});
  Wire(dispatch, "除 三 余", {BuildMod3TableHeader, FillMod3TableRows, ComputeMod3TableStatistics});
  Wire(dispatch, "大 中 小",
       {BuildBigMiddleSmallTableHeader, FillBigMiddleSmallTableRows, ComputeBigMiddleSmallTableStatistics});
  Wire(dispatch, "号码分布",
       {BuildDigitDistributionTableHeader, FillDigitDistributionTableRows, ComputeDigitDistributionTableStatistics});
  Wire(dispatch, "二码分布",
       {BuildTwoDigitDistributionTableHeader, FillTwoDigitDistributionTableRows,
        ComputeTwoDigitDistributionTableStatistics});
  // Both four-digit tables share one statistics routine and differ in header and rows, so a change
  // to ComputeFourDigitSetTableStatistics reaches both.
  Wire(dispatch, "四码复式1",
       {BuildFourDigitSetTable1Header, FillFourDigitSetTable1Rows, ComputeFourDigitSetTableStatistics});
  Wire(dispatch, "四码复式2",
       {BuildFourDigitSetTable2Header, FillFourDigitSetTable2Rows, ComputeFourDigitSetTableStatistics});
  Wire(dispatch, "五码复式",
       {BuildFiveDigitSetTableHeader, FillFiveDigitSetTableRows, ComputeFiveDigitSetTableStatistics});
  Wire(dispatch, "六码复式",
       {BuildSixDigitSetTableHeader, FillSixDigitSetTableRows, ComputeSixDigitSetTableStatistics});
  Wire(dispatch, "七码复式",
       {BuildSevenDigitSetTableHeader, FillSevenDigitSetTableRows, ComputeSevenDigitSetTableStatistics});
  Wire(dispatch, "升降走势",
       {BuildHighMiddleLowOrderTableHeader, FillHighMiddleLowOrderTableRows,
        ComputeHighMiddleLowOrderTableStatistics});
  Wire(dispatch, "分类六码",
       {BuildClassifiedSixDigitSetTableHeader, FillClassifiedSixDigitSetTableRows,
        ComputeClassifiedSixDigitSetTableStatistics});
  Wire(dispatch, "分类七码",
       {BuildClassifiedSevenDigitSetTableHeader, FillClassifiedSevenDigitSetTableRows,
        ComputeClassifiedSevenDigitSetTableStatistics});
  return dispatch;
}

}  // namespace

// Built on the first call and shared by later ones; C++ initialises a local static once even when
// threads arrive together. The reference is const, so the wiring is finished before a caller sees
// it.
const TableDispatch& StandardTableDispatch() {
  static const TableDispatch dispatch = MakeStandardDispatch();
  return dispatch;
}

}  // namespace stats
