// The routines of every table that exists, wired into the dispatch table.
// Kept apart from the dispatch itself so that code which only needs the
// menu texts does not pull in the tables.
#include "stats/core/basic_tables/basic_tables.hpp"
#include "stats/tables/compound_sets/compound_sets.hpp"
#include "stats/tables/distribution_tables/distribution_tables.hpp"
#include "stats/tables/frame_only/frame_only_tables.hpp"
#include "stats/tables/order_tables/order_tables.hpp"
#include "stats/tables/pairs/pair_tables.hpp"
#include "stats/tables/shape_tables/shape_tables.hpp"
#include "stats/driver/table_dispatch.hpp"

namespace stats {

namespace {

void Wire(TableDispatch& dispatch, std::string_view menu_text, const TableRoutines& routines) {
  const TableEntry* entry = dispatch.FindByText(menu_text);
  if (entry) dispatch.SetRoutines(entry->number, routines);
}

TableDispatch MakeStandardDispatch() {
  TableDispatch dispatch;
  Wire(dispatch, "综 合 表", {BuildCompositeTableHeader, FillCompositeTableRows, ComputeCompositeTableStatistics});
  Wire(dispatch, "和 值 表", {BuildSumTableHeader, FillSumTableRows, ComputeSumTableStatistics});
  Wire(dispatch, "和 尾 表", {BuildSumTailTableHeader, FillSumTailTableRows, ComputeSumTailTableStatistics});
  Wire(dispatch, "跨 散 度", {BuildSpanTableHeader, FillSpanTableRows, ComputeSpanTableStatistics});
  Wire(dispatch, "二分类表",
       {BuildBinaryClassTableHeader, FillBinaryClassTableRows, ComputeBinaryClassTableStatistics});
  Wire(dispatch, "除 三 余", {BuildMod3TableHeader, FillMod3TableRows, ComputeMod3TableStatistics});
  Wire(dispatch, "大 中 小",
       {BuildBigMiddleSmallTableHeader, FillBigMiddleSmallTableRows, ComputeBigMiddleSmallTableStatistics});
  Wire(dispatch, "位 和 1", {BuildPairSumTable1Header, FillPairSumTable1Rows, ComputePairSumTable1Statistics});
  Wire(dispatch, "位 和 2", {BuildPairSumTable2Header, FillPairSumTable2Rows, ComputePairSumTable2Statistics});
  Wire(dispatch, "位  合",
       {BuildPairSumTailTableHeader, FillPairSumTailTableRows, ComputePairSumTailTableStatistics});
  Wire(dispatch, "位  差",
       {BuildPairDifferenceTableHeader, FillPairDifferenceTableRows, ComputePairDifferenceTableStatistics});
  Wire(dispatch, "形 态 1", {BuildPairShapeTable1Header, FillPairShapeTable1Rows, ComputePairShapeTable1Statistics});
  Wire(dispatch, "形 态 2", {BuildPairShapeTable2Header, FillPairShapeTable2Rows, ComputePairShapeTable2Statistics});
  Wire(dispatch, "双除三余", {BuildPairMod3TableHeader, FillPairMod3TableRows, ComputePairMod3TableStatistics});
  Wire(dispatch, "双大中小",
       {BuildPairBigMiddleSmallTableHeader, FillPairBigMiddleSmallTableRows,
        ComputePairBigMiddleSmallTableStatistics});
  Wire(dispatch, "号码分布",
       {BuildDigitDistributionTableHeader, FillDigitDistributionTableRows, ComputeDigitDistributionTableStatistics});
  Wire(dispatch, "二码分布",
       {BuildTwoDigitDistributionTableHeader, FillTwoDigitDistributionTableRows,
        ComputeTwoDigitDistributionTableStatistics});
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
  Wire(dispatch, "百位特征",
       {BuildPositionFeatureTableHeader, FillHundredsFeatureTableRows, ComputeHundredsFeatureTableStatistics});
  Wire(dispatch, "十位特征",
       {BuildPositionFeatureTableHeader, FillTensFeatureTableRows, ComputeTensFeatureTableStatistics});
  Wire(dispatch, "个位特征",
       {BuildPositionFeatureTableHeader, FillUnitsFeatureTableRows, ComputeUnitsFeatureTableStatistics});
  Wire(dispatch, "组六特征",
       {BuildGroupSixFeatureTableHeader, FillGroupSixFeatureTableRows, ComputeGroupSixFeatureTableStatistics});
  Wire(dispatch, "组三特征",
       {BuildGroupThreeFeatureTableHeader, FillGroupThreeFeatureTableRows, ComputeGroupThreeFeatureTableStatistics});
  Wire(dispatch, "连号特征",
       {BuildConsecutiveDigitFeatureTableHeader, FillConsecutiveDigitFeatureTableRows,
        ComputeConsecutiveDigitFeatureTableStatistics});
  return dispatch;
}

}  // namespace

const TableDispatch& StandardTableDispatch() {
  static const TableDispatch dispatch = MakeStandardDispatch();
  return dispatch;
}

}  // namespace stats
