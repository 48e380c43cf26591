/*
 * Supplies the console's balloon help from constant tables and wraps it on request. Each table row
 * pairs a control's name with a text and the routine that breaks it. BalloonTipTexts picks the
 * table for the game, and Append turns the rows into finished tips, so the row order inside a
 * table is the order the caller receives. Nothing is cached: each call builds a new vector.
 */
#include "app/core/balloon_tips.hpp"

#include <span>

#include "app/core/text_wrap.hpp"

namespace shell {

namespace {

// Both break a text at the given width; kKeepingPunctuation also puts two blanks before each
// break, while kEveryNBytes adds none.
enum class Wrap { kEveryNBytes, kKeepingPunctuation };

// The views point at string literals, which live as long as the program; Append copies the names
// into strings the caller owns.
struct TipRow {
  std::string_view control;
  Wrap wrap;
  std::string_view text;
};

// clang-format off
constexpr TipRow kCommonTips[] = {
    {"组合框7", Wrap::kEveryNBytes,
     "用于选择期数，以最初发行连续计算，注意期数与期号有一定的区别。其实质就是您可以看连续号，也可以看每隔几天的号。理论依据是每隔固定的期数出号的分布仍然符合统计规律。"},
    {"单选框13", Wrap::kEveryNBytes,
     "用于选择号码类型，其中包括组三、组六及豹子号。"},
    {"单选框14", Wrap::kEveryNBytes,
     "用于选择号码类型，其中只包括了组六号，理论依据是只含组六号的分布仍然符合统计规律，彻底排除了其它类型号码的干扰。"},
    {"单选框15", Wrap::kEveryNBytes,
     "用于选择号码类型，其中只包括了组三号，理论依据是只含组三号的分布仍然符合统计规律，彻底排除了其它类型号码的干扰。"},
    {"按钮6", Wrap::kEveryNBytes,
     "点击该按钮即可完成您选择的过滤条件，同时注意右键单击可以方便地使本部分的过滤项目自动回到默认状态。"},
    {"组合框1", Wrap::kEveryNBytes,
     "提供详细的分类过滤条件，表格中的统计数据相应地产生变化。"},
    {"组合框2", Wrap::kEveryNBytes,
     "提供分类过滤条件具体数值，表格中的统计数据相应地产生变化。"},
    {"组合框3", Wrap::kEveryNBytes,
     "一般提供分类过滤条件定位，表格中的统计数据相应地产生变化。"},
    {"选择框6", Wrap::kEveryNBytes,
     "只有第一步过滤的条件存在时被选中时才有效，提供二次过滤，表格中的统计数据相应地产生变化。如果该项项选中却没有过滤条件时二次过滤自动失效。"},
    {"组合框4", Wrap::kEveryNBytes,
     "提供详细的二次分类过滤条件，表格中的统计数据相应地产生变化。只有第一步过滤的条件存在以及左边的‘再滤’被勾选时才有效。"},
    {"组合框5", Wrap::kEveryNBytes,
     "提供二次分类过滤条件具体数值，表格中的统计数据相应地产生变化，只有第一步过滤的条件存在以及左边的‘再滤’被勾选时才有效。"},
    {"组合框6", Wrap::kEveryNBytes,
     "提供二次分类过滤条件定位，表格中的统计数据相应地产生变化，只有第一步过滤的条件存在以及左边的‘再滤’被勾选时才有效。"},
    {"选择框10", Wrap::kEveryNBytes,
     "排除（即反向选择）第一步符合过滤条件的数据，表格中的统计数据相应地产生变化，只有过滤的条件存在时才有效。"},
    {"选择框11", Wrap::kEveryNBytes,
     "排除（即反向选择）第二步符合过滤条件的数据，表格中的统计数据相应地产生变化，只有第一步过滤的条件存在以及左边的‘再滤’被勾选时才有效。"},
};

// The texts of 单选框19 to 单选框21 match that of 单选框18 except for 隔三位 in place of 后三位 and the positions
// named. The test derives them that way, so a change of wording must be made in all four. 按钮9 also
// stands in kThreeDTips with another text; a call uses one of the two tables, so the name comes
// out once.
constexpr TipRow kPickThreeTips[] = {
    {"单选框16", Wrap::kKeepingPunctuation,
     "选中该项代表排列5的前三位（即通常说的排列三），这时表格中的号码为排列5的第1位、第2位及第3位的组合，然后点击右边的‘确定’按钮生效，只看排列3的用户该功能可以不管。此功能可以方便地研究排列五和时时彩。对时时彩必须实时输入才有价值。"},
    {"单选框17", Wrap::kKeepingPunctuation,
     "选中该项代表排列5的中三位，这时表格中的号码为排列5的第2位、第3位及第4位的组合，然后点击右边的‘确定’按钮生效，只看排列3的用户该功能可以不管。此功能可以方便地研究排列五和时时彩。对时时彩必须实时输入才有价值。"},
    {"单选框18", Wrap::kKeepingPunctuation,
     "选中该项代表排列5的后三位，这时表格中的号码为排列5的第3位、第4位及第5位的组合，然后点击右边的‘确定’按钮生效，只看排列3的用户该功能可以不管。此功能可以方便地研究排列五和时时彩。对时时彩必须实时输入才有价值。"},
    {"单选框19", Wrap::kKeepingPunctuation,
     "选中该项代表排列5的隔三位，这时表格中的号码为排列5的第1位、第2位及第4位的组合，然后点击右边的‘确定’按钮生效，只看排列3的用户该功能可以不管。此功能可以方便地研究排列五和时时彩。对时时彩必须实时输入才有价值。"},
    {"单选框20", Wrap::kKeepingPunctuation,
     "选中该项代表排列5的隔三位，这时表格中的号码为排列5的第1位、第2位及第5位的组合，然后点击右边的‘确定’按钮生效，只看排列3的用户该功能可以不管。此功能可以方便地研究排列五和时时彩。对时时彩必须实时输入才有价值。"},
    {"单选框21", Wrap::kKeepingPunctuation,
     "选中该项代表排列5的隔三位，这时表格中的号码为排列5的第2位、第3位及第5位的组合，然后点击右边的‘确定’按钮生效，只看排列3的用户该功能可以不管。此功能可以方便地研究排列五和时时彩。对时时彩必须实时输入才有价值。"},
    {"按钮9", Wrap::kEveryNBytes,
     "执行选中项的条件，改变表格中的开奖号项目。该功能非常适合用于排列五和时时彩的研究与应用。"},
};

// The first four texts differ only in the machine or ball they name, and the test builds the other
// three from the first, so reword them together.
constexpr TipRow kThreeDTips[] = {
    {"选择框21", Wrap::kEveryNBytes,
     "选中时显示包含1机的开奖号，如果需要包涵1机的试机号，勾选‘合并试机号’项，该项目可与其它相关的项目任意组合，点击右边的‘确定’按钮生效。"},
    {"选择框22", Wrap::kEveryNBytes,
     "选中时显示包含2机的开奖号，如果需要包涵2机的试机号，勾选‘合并试机号’项，该项目可与其它相关的项目任意组合，点击右边的‘确定’按钮生效。"},
    {"选择框23", Wrap::kEveryNBytes,
     "选中时显示包含1球的开奖号，如果需要包涵1球的试机号，勾选‘合并试机号’项，该项目可与其它相关的项目任意组合，点击右边的‘确定’按钮生效。"},
    {"选择框24", Wrap::kEveryNBytes,
     "选中时显示包含2球的开奖号，如果需要包涵2球的试机号，勾选‘合并试机号’项，该项目可与其它相关的项目任意组合，点击右边的‘确定’按钮生效。"},
    {"选择框12", Wrap::kEveryNBytes,
     "选中时自动在表格中加入与上面机球相对应的试机号，点击右边的‘确定’按钮生效。"},
    {"选择框20", Wrap::kEveryNBytes,
     "选中时自动在表格中加入与上面机球相对应的试机号，同时排除所有的开奖号，点击右边的‘确定’按钮生效。"},
    {"按钮9", Wrap::kEveryNBytes,
     "执行选中项的条件，改变表格中的开奖号项目。"},
};

// These texts all run past 60 bytes, so at the default width each gets a break with its two
// blanks, which the test looks for.
constexpr TipRow kClosingTips[] = {
    {"启用变换", Wrap::kKeepingPunctuation,
     "Tavrin变换的概念：如果您把开奖的十个球分成两堆，一堆染成白色，另一堆染成黑色，然后放进摇奖机，会发现全黑的概率为1/8,全白的概率为1/8,两黑一白的概率为3/8,,两白一黑的概率为3/8，与按照奇偶、大小等的分类完全一致，Tavrin变换就是基于这种思想的。通过Tavrin变换可以方便地找到最合适你用的形态。在窗口的左下角框内可以看到成对分类的号码。没有选中该项时，有默认的分类值，选中该项并点击右边的‘变换’按钮可以自动进行十个号码的自由组合分类，理解并会使用Tavrin变换是真正彩票高手的必备技术。"},
    {"Tav变换钮", Wrap::kKeepingPunctuation,
     "只有勾选了‘启用Tavrin’时有效。取消勾选Tavrin时回到固定的分类默认值。点击可完成Tavrin变换。注意，每次变换后相应的Tavrin选号部分也在变化，如果相连续使用变换同时也在选号，务必及时把选出的号码暂存（自动导入大底中）。请务必通过实践多练习掌握了再用于实际应用。"},
    {"加速器", Wrap::kKeepingPunctuation,
     "当勾选了启用加速器时，系统将会自动对未打开的表格进行缓存处理。该选项与您的电脑配置密切相关。如果系统配置足够，可以极大地提高程序运行的速度，用户根据自己的情况选择启用或关闭，系统默认启用加速器。"},
};
// clang-format on

void Append(std::vector<BalloonTip>& out, std::span<const TipRow> rows, int width) {
  for (const TipRow& row : rows) {
    // The routine is chosen per row, not per table: 按钮9 is cut by bytes while the other pick-three
    // tips keep punctuation.
    out.push_back({std::string(row.control), row.wrap == Wrap::kEveryNBytes
                                                 ? WrapTextEveryNBytes(row.text, width)
                                                 : WrapTextKeepingPunctuation(row.text, width)});
  }
}

}  // namespace

// Either game gives 24 tips: 14 common, 7 of its own and 3 closing ones. Any game other than
// kPickThree takes the 3D table.
std::vector<BalloonTip> BalloonTipTexts(config::Game game, int width) {
  std::vector<BalloonTip> tips;
  Append(tips, kCommonTips, width);
  if (game == config::Game::kPickThree) {
    Append(tips, kPickThreeTips, width);
  } else {
    Append(tips, kThreeDTips, width);
  }
  Append(tips, kClosingTips, width);
  return tips;
}

}  // namespace shell
