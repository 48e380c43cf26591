/*
 * Builds the number selection window and turns its controls into selection runs and reports.
 * Create lays out a form from the edition's condition table, the constructor looks the controls up
 * by name, and Build tags, draws and wires them. From then on the controls themselves hold the
 * panel's state: ReadPanel copies them into a PanelState, the selection core works on that, and
 * Apply writes one back. last_run_ carries a run's outcome to the report and to the two send
 * buttons. Code that shows or hides the page holder must follow with PlacePanel, which moves the
 * condition panel to fit.
 */
#include "selection/selection_tool.hpp"

#include <algorithm>
#include <optional>

#include "platform/fileio/fileio.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/picture.hpp"
#include "platform/settings/settings.hpp"
#include "selection/core/export_file.hpp"
#include "selection/core/window_rules.hpp"
#include "stats/core/random.hpp"

namespace selection {

namespace {

using gui::Kind;
namespace option = gui::option;

// The hover colours of an option box: green under black text where a tick
// keeps numbers, red under yellow where it drops them.
constexpr COLORREF kIncludeHoverText = 0;
// A COLORREF is laid out as 0x00BBGGRR, so 0xFF00 is pure green, 0xFFFF is red plus green, which
// is yellow, and 255 is pure red. ToggleConditionMode also reads this background back from a box
// to learn which mode it is in, so it must stay different from kExcludeHoverBack.
constexpr COLORREF kIncludeHoverBack = 0xFF00;
constexpr COLORREF kExcludeHoverText = 0xFFFF;
constexpr COLORREF kExcludeHoverBack = 255;

constexpr int kOptionBoxHeight = 13;
constexpr int kSelectAllHeight = 15;
constexpr int kSlotGap = 19;
// Slot buttons are tagged upwards from here: slot 1 gets 5001, slot 2 gets 5002 and so on.
constexpr int kFirstSlotTag = 5001;
constexpr int kUnpositionedPage = 0, kBankerDragPage = 1, kBaseSetPage = 2, kRandomPage = 3, kExclusionPage = 4;

const gui::Font kOptionFont{"宋体", 9, true};    // the template's
const gui::Font kRegularFont{"宋体", 9, false};  // boxes whose captions are Chinese

// The controls a condition set records, in tag order.
constexpr std::array<std::string_view, radio::kLast - radio::kFirst + 1> kRadioNames = {
    "单选框1",    "单选框2",      "单选框3",    "单选框4",        "单选框5", "单选框6",
    "定位单选框", "不定位单选框", "胆拖单选框", "大底导入单选框", "单选框8", "单选框7"};
// The array sizes come from the tag ranges, so one name too many does not compile, while a missing
// one leaves an empty name at the end for the constructor to look up.
constexpr std::array<std::string_view, check::kLast - check::kFirst + 1> kCheckNames = {
    "任意合排除框", "任意差排除框", "任意位和排除框", "二码包含框", "排除方式框",
    "条件随机框",   "启用Tav选框",  "交集选择框",     "组转直框"};
// Position decides the tag: Build gives entry i the tag edit::kFirst + i, and PanelState stores
// the text under that tag. The numbers in the names run against the tag order in places, so
// sorting this list would put texts into the wrong fields.
constexpr std::array<std::string_view, edit::kLast - edit::kFirst + 1> kEditNames = {
    "不定位框3", "不定位框2",  "不定位框1",  "排除期数", "不定位框0", "拖码框",  "胆码框",
    "大底框",    "随机注数框", "排除号码框", "复排框4",  "复排框3",   "复排框2", "复排框1"};

// Starting text of the result box. It stays there until a report is written or a reset empties the
// box, and a save before then writes this text, since saving takes whatever the box holds.
constexpr std::string_view kIntroduction =
    "欢迎使用选号缩水工具。\r\n\r\n"
    "1. 在上方选择选号类型和选号方式；\r\n"
    "2. 在左边的条件栏中点选条件（点“全选”选中整行，右键取消）；\r\n"
    "3. 点“选 号”，结果和注数显示在这里。\r\n\r\n"
    "“暂存”按钮可以保存五组条件，右键清除；“保 存”把结果追加到文本文件。";

// These three helpers name the generated controls for both sides: the form table creates a control
// under the name and the constructor looks it up under the same one. A name built by hand
// elsewhere could drift from them. The first slot carries no number, so slot 1 is 存条件 and slot 2
// is 存条件2.
std::string OptionBoxName(int tag) { return "选项框" + std::to_string(tag); }
std::string SelectAllName(int tag) { return "全选" + std::to_string(tag); }
std::string SlotName(int slot) { return slot == 1 ? std::string("存条件") : "存条件" + std::to_string(slot); }

// The window's table: what its definition declares, then the condition
// panel's boxes and the slot buttons made from the panel's layout.
gui::FormSpec SelectionToolForm(const ConditionTable& table, const PanelLayout& layout) {
  // The combo box shows the categories in list order, and WriteReport passes the chosen index on
  // as the category. Sorting or filtering the captions here would make an index point at a
  // different category.
  std::vector<std::string> categories;
  for (const ResultCategory& category : ResultCategoryList()) categories.emplace_back(category.text);
  // One control a row or two, as the window's table reads.
  // clang-format off
  std::vector<gui::ControlSpec> c = {
      {.name = "画板0", .kind = Kind::Canvas, .left = 8, .top = 8, .width = kPanelWidth, .height = 25},
      {.name = "透明签02", .kind = Kind::TransparentLabel, .container = "画板0", .left = 10, .top = 6, .width = 38,
       .height = 13, .text = "类型："},
      {.name = "单选框1", .kind = Kind::RadioButton, .container = "画板0", .left = 58, .top = 4, .width = 70, .height = 13,
       .text = "直 选 号", .options = option::Checked},
      {.name = "单选框2", .kind = Kind::RadioButton, .container = "画板0", .left = 136, .top = 4, .width = 70,
       .height = 13, .text = "组六直选"},
      {.name = "单选框3", .kind = Kind::RadioButton, .container = "画板0", .left = 214, .top = 4, .width = 70,
       .height = 13, .text = "组三直选"},
      {.name = "单选框4", .kind = Kind::RadioButton, .container = "画板0", .left = 334, .top = 4, .width = 70,
       .height = 13, .text = "组 选 号"},
      {.name = "单选框5", .kind = Kind::RadioButton, .container = "画板0", .left = 415, .top = 4, .width = 70,
       .height = 13, .text = "组六组选"},
      {.name = "单选框6", .kind = Kind::RadioButton, .container = "画板0", .left = 496, .top = 4, .width = 70,
       .height = 13, .text = "组三组选"},
      {.name = "画板1", .kind = Kind::Canvas, .left = 16, .top = 42, .width = kPanelWidth, .height = 25},
      {.name = "透明签16", .kind = Kind::TransparentLabel, .container = "画板1", .left = 10, .top = 3, .width = 35,
       .height = 16, .text = "方式："},
      {.name = "定位单选框", .kind = Kind::RadioButton, .container = "画板1", .left = 57, .top = 4, .width = 60,
       .height = 14, .text = "定  位", .options = option::Checked},
      {.name = "不定位单选框", .kind = Kind::RadioButton, .container = "画板1", .left = 124, .top = 4, .width = 57,
       .height = 14, .text = "不定位"},
      {.name = "胆拖单选框", .kind = Kind::RadioButton, .container = "画板1", .left = 188, .top = 4, .width = 60,
       .height = 14, .text = "胆  拖"},
      {.name = "大底导入单选框", .kind = Kind::RadioButton, .container = "画板1", .left = 255, .top = 4, .width = 71,
       .height = 14, .text = "大底导入"},
      {.name = "排除方式框", .kind = Kind::CheckBox, .container = "画板1", .left = 333, .top = 4, .width = 74, .height = 14,
       .text = "排除方式"},
      {.name = "条件随机框", .kind = Kind::CheckBox, .container = "画板1", .left = 414, .top = 4, .width = 75, .height = 14,
       .text = "条件随机"},
      {.name = "启用Tav选框", .kind = Kind::CheckBox, .container = "画板1", .left = 496, .top = 4, .width = 73,
       .height = 14, .text = "启用Tav选"},
      {.name = "选号夹", .kind = Kind::TabControl, .left = 21, .top = 73, .width = 568, .height = 68,
       .items = {"不定位", "胆拖", "大底导入", "条件随机", "排除方式"},
       .options = option::Hidden | option::NoTabs},
      // Page 0: 不定位.
      {.name = "透明签04", .kind = Kind::TransparentLabel, .container = "选号夹", .page = 0, .left = 341, .top = 39,
       .width = 218, .height = 24, .text = "  相当于016出一个，2389出一个，457出一个的方式。即016=1  2389=1  457=1"},
      {.name = "透明签03", .kind = Kind::TransparentLabel, .container = "选号夹", .page = 0, .left = 91, .top = 32,
       .width = 240, .height = 12, .text = "第一组         第二组        第三组"},
      {.name = "不定位框3", .kind = Kind::EditBox, .container = "选号夹", .page = 0, .left = 263, .top = 45, .width = 71,
       .height = 18, .text = "457"},
      {.name = "不定位框2", .kind = Kind::EditBox, .container = "选号夹", .page = 0, .left = 177, .top = 45, .width = 71,
       .height = 18, .text = "2389"},
      {.name = "不定位框1", .kind = Kind::EditBox, .container = "选号夹", .page = 0, .left = 92, .top = 45, .width = 71,
       .height = 18, .text = "016"},
      {.name = "单选框8", .kind = Kind::RadioButton, .container = "选号夹", .page = 0, .left = 11, .top = 33, .width = 70,
       .height = 14, .text = "方法二"},
      {.name = "单选框7", .kind = Kind::RadioButton, .container = "选号夹", .page = 0, .left = 11, .top = 7, .width = 70,
       .height = 14, .text = "方法一", .options = option::Checked},
      {.name = "不定位框0", .kind = Kind::EditBox, .container = "选号夹", .page = 0, .left = 92, .top = 6, .width = 157,
       .height = 20, .text = std::string(kUnpositionedDigitsHint)},
      {.name = "透明签06", .kind = Kind::TransparentLabel, .container = "选号夹", .page = 0, .left = 261, .top = 9,
       .width = 290, .height = 14, .text = "输入你选择的数字序列（最多0~9十个是数字）"},
      // Page 1: 胆拖.
      {.name = "透明签13", .kind = Kind::TransparentLabel, .container = "选号夹", .page = 1, .left = 190, .top = 41,
       .width = 220, .height = 14, .text = "（拖码最多9个而且不能包含胆码）"},
      {.name = "透明签12", .kind = Kind::TransparentLabel, .container = "选号夹", .page = 1, .left = 316, .top = 13,
       .width = 100, .height = 14, .text = "(胆码最多3个)"},
      {.name = "透明签11", .kind = Kind::TransparentLabel, .container = "选号夹", .page = 1, .left = 186, .top = 14,
       .width = 30, .height = 14, .text = "位置"},
      {.name = "透明签07", .kind = Kind::TransparentLabel, .container = "选号夹", .page = 1, .left = 18, .top = 14,
       .width = 30, .height = 14, .text = "胆码"},
      {.name = "透明签09", .kind = Kind::TransparentLabel, .container = "选号夹", .page = 1, .left = 18, .top = 42,
       .width = 30, .height = 14, .text = "拖码"},
      {.name = "组合框1", .kind = Kind::ComboBox, .container = "选号夹", .page = 1, .left = 227, .top = 10, .width = 77,
       .height = 20, .items = {"不定位", "百  位", "十  位", "个  位"}},
      {.name = "拖码框", .kind = Kind::EditBox, .container = "选号夹", .page = 1, .left = 51, .top = 38, .width = 118,
       .height = 19},
      {.name = "胆码框", .kind = Kind::EditBox, .container = "选号夹", .page = 1, .left = 51, .top = 10, .width = 119,
       .height = 19},
      // Page 2: 大底导入.
      {.name = "导入大底", .kind = Kind::Button, .container = "选号夹", .page = 2, .left = 481, .top = 4, .width = 65,
       .height = 23, .text = "导 入"},
      {.name = "交集选择框", .kind = Kind::CheckBox, .container = "选号夹", .page = 2, .left = 481, .top = 31, .width = 75,
       .height = 14, .text = "取 交 集"},
      {.name = "组转直框", .kind = Kind::CheckBox, .container = "选号夹", .page = 2, .left = 481, .top = 48, .width = 75,
       .height = 14, .text = "组选转直"},
      {.name = "大底框", .kind = Kind::EditBox, .container = "选号夹", .page = 2, .left = 6, .top = 2, .width = 466,
       .height = 62, .text = std::string(kBaseSetHint), .options = option::Multiline},
      // Page 3: 条件随机.
      {.name = "透明签05", .kind = Kind::TransparentLabel, .container = "选号夹", .page = 3, .left = 8, .top = 36,
       .width = 549, .height = 28, .text = "    提示：确定注数以后可以选择其它条件。也可先选条件，再定注数。加入条件后可能出现比你预想更少的" "注数。"},
      {.name = "透明签10", .kind = Kind::TransparentLabel, .container = "选号夹", .page = 3, .left = 10, .top = 11,
       .width = 181, .height = 12, .text = "选择注数：             注\r\n"},
      {.name = "随机注数框", .kind = Kind::EditBox, .container = "选号夹", .page = 3, .left = 85, .top = 5, .width = 67,
       .height = 21},
      // Page 4: 排除方式.
      {.name = "透明签01", .kind = Kind::TransparentLabel, .container = "选号夹", .page = 4, .left = 385, .top = 3,
       .width = 170, .height = 14, .text = "排除最近     期出现的号码"},
      {.name = "排除期数", .kind = Kind::EditBox, .container = "选号夹", .page = 4, .left = 439, .top = 3, .width = 28,
       .height = 14},
      {.name = "透明签15", .kind = Kind::TransparentLabel, .container = "选号夹", .page = 4, .left = 270, .top = 3,
       .width = 80, .height = 14, .text = "号码排除框"},
      {.name = "透明签14", .kind = Kind::TransparentLabel, .container = "选号夹", .page = 4, .left = 11, .top = 3,
       .width = 85, .height = 14, .text = "复式组合排除"},
      {.name = "透明签08", .kind = Kind::TransparentLabel, .container = "选号夹", .page = 4, .left = 99, .top = 5,
       .width = 170, .height = 14, .text = "输入排除的复式，限4-7个数。"},
      {.name = "排除号码框", .kind = Kind::EditBox, .container = "选号夹", .page = 4, .left = 270, .top = 20, .width = 282,
       .height = 43, .text = std::string(kExcludedNumbersHint), .options = option::Multiline},
      {.name = "复排框4", .kind = Kind::EditBox, .container = "选号夹", .page = 4, .left = 141, .top = 44, .width = 103,
       .height = 19},
      {.name = "复排框3", .kind = Kind::EditBox, .container = "选号夹", .page = 4, .left = 13, .top = 44, .width = 103,
       .height = 19},
      {.name = "复排框2", .kind = Kind::EditBox, .container = "选号夹", .page = 4, .left = 141, .top = 22, .width = 103,
       .height = 19},
      {.name = "复排框1", .kind = Kind::EditBox, .container = "选号夹", .page = 4, .left = 13, .top = 22, .width = 103,
       .height = 19},
      // The condition panel and its mode boxes.
      {.name = "画板2", .kind = Kind::Canvas, .left = 19, .top = 153, .width = kPanelWidth, .height = layout.height},
      {.name = "任意合排除框", .kind = Kind::CheckBox, .container = "画板2", .left = layout.any_sum_tail_exclude_at.x,
       .top = layout.any_sum_tail_exclude_at.y, .width = 48, .height = 13, .text = "排除"},
      {.name = "任意差排除框", .kind = Kind::CheckBox, .container = "画板2", .left = layout.any_difference_exclude_at.x,
       .top = layout.any_difference_exclude_at.y, .width = 48, .height = 13, .text = "排除"},
      {.name = "任意位和排除框", .kind = Kind::CheckBox, .container = "画板2", .left = layout.any_pair_sum_exclude_at.x,
       .top = layout.any_pair_sum_exclude_at.y, .width = 48, .height = 13, .text = "排除"},
      {.name = "二码包含框", .kind = Kind::CheckBox, .container = "画板2", .left = layout.two_digit_include_at.x,
       .top = layout.two_digit_include_at.y, .width = 51, .height = 14, .text = "包含"},
      {.name = "全选", .kind = Kind::SuperButton, .container = "画板2", .left = 105, .top = 5, .width = kSelectAllWidth,
       .height = kSelectAllHeight, .text = "全选", .options = option::Hidden},
      {.name = "标准钮", .kind = Kind::SuperButton, .container = "画板2", .left = 58, .top = 5, .width = 16,
       .height = kOptionBoxHeight, .text = "Tav", .options = option::Hidden},
      {.name = "多功能条4", .kind = Kind::ScrollBar, .left = 567, .top = 170, .width = 15, .height = 253},
      // The right-hand side.
      {.name = "画板3", .kind = Kind::Canvas, .left = 599, .top = 38, .width = 416, .height = 547},
      {.name = "按钮1", .kind = Kind::Button, .container = "画板3", .left = 327, .top = 77, .width = 77, .height = 23,
       .text = "送入排除"},
      {.name = "推荐QQ框", .kind = Kind::Canvas, .container = "画板3", .left = 18, .top = 408, .width = 366,
       .height = 105},
      {.name = "选择框1", .kind = Kind::CheckBox, .container = "画板3", .left = 160, .top = 79, .width = 69, .height = 16,
       .text = "显示条件"},
      {.name = "分类框", .kind = Kind::ComboBox, .container = "画板3", .left = 75, .top = 76, .width = 75, .height = 20,
       .items = categories},
      {.name = "明签1", .kind = Kind::TransparentLabel, .container = "画板3", .left = 6, .top = 76, .width = 60,
       .height = 20, .text = "结果分类："},
      {.name = "按钮2", .kind = Kind::Button, .container = "画板3", .left = 237, .top = 77, .width = 77, .height = 23,
       .text = "送入大底"},
      {.name = "清暂存", .kind = Kind::Button, .container = "画板3", .left = 318, .top = 6, .width = 83, .height = 28,
       .text = "清除暂存"},
      {.name = "保存", .kind = Kind::Button, .container = "画板3", .left = 218, .top = 6, .width = 65, .height = 28,
       .text = "保 存"},
      {.name = "选号", .kind = Kind::Button, .container = "画板3", .left = 14, .top = 6, .width = 65, .height = 28,
       .text = "选 号"},
      {.name = "重置", .kind = Kind::Button, .container = "画板3", .left = 116, .top = 6, .width = 65, .height = 28,
       .text = "重 置"},
      {.name = "结果框", .kind = Kind::EditBox, .container = "画板3", .left = 6, .top = 124, .width = 376, .height = 273,
       .text = std::string(kIntroduction), .options = option::Multiline},
      // Above the result box, which it covers while a run works.
      {.name = "选号等待框", .kind = Kind::PictureBox, .container = "画板3", .left = 38, .top = 120, .width = 126,
       .height = 124, .options = option::Hidden},
      {.name = "暂存图片框", .kind = Kind::PictureBox, .container = "画板3", .left = 4, .top = 39, .width = 396,
       .height = 32},
      {.name = "通用对话框1", .kind = Kind::FileDialog, .left = 596, .top = 5, .width = 21, .height = 25},
  };
  // clang-format on
  gui::FormSpec form{.caption = "选号工具",
                     .width = 1024,
                     .height = 576,
                     // Frameless: the main window embeds it as a child of its page host.
                     .frame = gui::Frame::None,
                     .sizable = false,
                     .controls = std::move(c)};
  // Makes one button per placed box, named and tagged by its condition tag. The constructor looks
  // up a box for each tag from 1 to last_tag, so the layout has to place all of them, and each tag
  // must belong to a table row because the row supplies the caption.
  for (const BoxPlace& box : layout.boxes) {
    const int row = table.FindByTag(box.tag);
    form.controls.push_back({.name = OptionBoxName(box.tag),
                             .kind = Kind::SuperButton,
                             .container = "画板2",
                             .left = box.at.x,
                             .top = box.at.y,
                             .width = box.width,
                             .height = kOptionBoxHeight,
                             .text = table.row(row).Caption(box.tag),
                             .tag = box.tag,
                             .hover_text_colour = box.exclude_colours ? kExcludeHoverText : kIncludeHoverText,
                             .hover_back_colour = box.exclude_colours ? kExcludeHoverBack : kIncludeHoverBack});
  }
  // A select_all_tag of zero marks a row without a select-all button. layout.rows runs parallel to
  // the table, so the same index i finds the row's place on the panel.
  for (int i = 0; i < table.size(); ++i) {
    const ConditionRow& row = table.row(i);
    if (!row.select_all_tag) continue;
    const PanelPoint at = layout.rows[static_cast<std::size_t>(i)].select_all_at;
    form.controls.push_back({.name = SelectAllName(row.select_all_tag),
                             .kind = Kind::SuperButton,
                             .container = "画板2",
                             .left = at.x,
                             .top = at.y,
                             .width = kSelectAllWidth,
                             .height = kSelectAllHeight,
                             .text = "全选",
                             .tag = row.select_all_tag});
  }
  // Slots sit side by side at a step of 61 + 19 = 80 pixels: slot 1 at left 8, slot 2 at 88, slot
  // 3 at 168. They start with the caption of an unfilled slot, which SetSlot changes later.
  constexpr int kSlotLeft = 8, kSlotWidth = 61;
  for (int slot = 1; slot <= kConditionSetSlotCount; ++slot) {
    form.controls.push_back({.name = SlotName(slot),
                             .kind = Kind::Button,
                             .container = "暂存图片框",
                             .left = kSlotLeft + (kSlotWidth + kSlotGap) * (slot - 1),
                             .top = 4,
                             .width = kSlotWidth,
                             .height = 23,
                             .text = SlotCaption(slot, false),
                             .tag = kFirstSlotTag + slot - 1});
  }
  return form;
}

// Returns the raw bytes of a picture from the res folder under the run directory. A file that
// cannot be read gives an empty string and no message, so a missing picture never stops the window
// from opening.
std::string ReadPicture(const std::filesystem::path& run_directory, std::string_view name) {
  return fileio::ReadWholeFile(run_directory / "res" / std::string(name)).value_or(std::string());
}

}  // namespace

// Makes the form first and returns null if that fails, so the constructor can rely on having one.
// The table is fetched before context is moved into the window. The window owns its form but keeps
// owner as a plain pointer that PlacePanel reads later, so a non-null owner has to outlive it.
std::unique_ptr<SelectionToolWindow> SelectionToolWindow::Create(SelectionToolContext context, gui::Form* owner) {
  const ConditionTable& table = StandardConditionTable(context.edition);
  std::unique_ptr<gui::Form> form = gui::Form::Create(SelectionToolForm(table, LayOutConditionPanel(table)), owner);
  if (!form) return nullptr;
  std::unique_ptr<SelectionToolWindow> window(new SelectionToolWindow(std::move(context), std::move(form), owner));
  window->Build();
  return window;
}

// Binds the members to controls that form_ owns, so they are valid as long as the form is. C++
// initialises members in the order the class declares them, not in the order written here, so
// context_ and form_ must be declared ahead of the members that read them.
SelectionToolWindow::SelectionToolWindow(SelectionToolContext context, std::unique_ptr<gui::Form> form,
                                         gui::Form* owner)
    : context_(std::move(context)),
      form_(std::move(form)),
      owner_(owner),
      table_(StandardConditionTable(context_.edition)),
      type_bar_(form_->Get<gui::Canvas>("画板0")),
      method_bar_(form_->Get<gui::Canvas>("画板1")),
      pages_(form_->Get<gui::TabControl>("选号夹")),
      panel_(form_->Get<gui::Canvas>("画板2")),
      option_template_(form_->Get<gui::SuperButton>("标准钮")),
      select_all_template_(form_->Get<gui::SuperButton>("全选")),
      scroll_(form_->Get<gui::ScrollBar>("多功能条4")),
      right_(form_->Get<gui::Canvas>("画板3")),
      send_exclusion_(form_->Get<gui::Button>("按钮1")),
      recommendations_(form_->Get<gui::Canvas>("推荐QQ框")),
      show_conditions_(form_->Get<gui::CheckBox>("选择框1")),
      category_(form_->Get<gui::ComboBox>("分类框")),
      send_base_set_(form_->Get<gui::Button>("按钮2")),
      clear_slots_(form_->Get<gui::Button>("清暂存")),
      save_(form_->Get<gui::Button>("保存")),
      select_(form_->Get<gui::Button>("选号")),
      reset_(form_->Get<gui::Button>("重置")),
      waiting_(form_->Get<gui::PictureBox>("选号等待框")),
      result_box_(form_->Get<gui::EditBox>("结果框")),
      slot_holder_(form_->Get<gui::PictureBox>("暂存图片框")),
      import_(form_->Get<gui::Button>("导入大底")),
      banker_position_(form_->Get<gui::ComboBox>("组合框1")),
      dialog_(form_->Get<gui::FileDialog>("通用对话框1")),
      positional_(form_->Get<gui::RadioButton>("定位单选框")),
      unpositioned_(form_->Get<gui::RadioButton>("不定位单选框")),
      banker_drag_(form_->Get<gui::RadioButton>("胆拖单选框")),
      base_set_import_(form_->Get<gui::RadioButton>("大底导入单选框")),
      exclusion_mode_(form_->Get<gui::CheckBox>("排除方式框")),
      random_pick_(form_->Get<gui::CheckBox>("条件随机框")),
      extended_pick_(form_->Get<gui::CheckBox>("启用Tav选框")),
      two_digit_include_(form_->Get<gui::CheckBox>("二码包含框")),
      any_pair_sum_exclude_(form_->Get<gui::CheckBox>("任意位和排除框")),
      any_sum_tail_exclude_(form_->Get<gui::CheckBox>("任意合排除框")),
      any_difference_exclude_(form_->Get<gui::CheckBox>("任意差排除框")),
      base_set_box_(form_->Get<gui::EditBox>("大底框")),
      excluded_numbers_box_(form_->Get<gui::EditBox>("排除号码框")) {
  // The three lists are filled in the order of the name arrays, which lets the rest of the code
  // turn index i into a tag by adding kFirst.
  for (std::string_view name : kRadioNames) radios_.push_back(&form_->Get<gui::RadioButton>(name));
  for (std::string_view name : kCheckNames) checks_.push_back(&form_->Get<gui::CheckBox>(name));
  for (std::string_view name : kEditNames) edits_.push_back(&form_->Get<gui::EditBox>(name));
  // Tags start at 1 and the vector at 0, so the box with tag 1 lands at index 0 and the one with
  // last_tag at the end.
  for (int tag = 1; tag <= table_.last_tag(); ++tag)
    boxes_.push_back(&form_->Get<gui::SuperButton>(OptionBoxName(tag)));
  // Rows without a select-all button still get an entry, a null one, so that select_all_ keeps the
  // same indexes as the table rows. Code that takes a button from here has to test it for null.
  for (const ConditionRow& row : table_.rows()) {
    select_all_.push_back(row.select_all_tag ? &form_->Get<gui::SuperButton>(SelectAllName(row.select_all_tag))
                                             : nullptr);
  }
  // Slots count from 1 for names, tags and captions, and from 0 in the array.
  for (int slot = 1; slot <= kConditionSetSlotCount; ++slot) {
    slots_[static_cast<std::size_t>(slot - 1)] = &form_->Get<gui::Button>(SlotName(slot));
  }
}

SelectionToolWindow::~SelectionToolWindow() = default;

// Finishes the window once its controls are bound. The tags, list choices and fonts are set before
// WireEvents, so setting them cannot run a handler. Placement comes after the bars have been
// moved, because OnResized and PlacePanel compute from where the bars lie.
void SelectionToolWindow::Build() {
  // Gives the fixed controls the tags under which PanelState files them. ReadPanel and Apply
  // repeat the same kFirst + i sum, so the three places must agree.
  for (std::size_t i = 0; i < radios_.size(); ++i) radios_[i]->SetTag(radio::kFirst + static_cast<int>(i));
  for (std::size_t i = 0; i < checks_.size(); ++i) checks_[i]->SetTag(check::kFirst + static_cast<int>(i));
  for (std::size_t i = 0; i < edits_.size(); ++i) edits_[i]->SetTag(edit::kFirst + static_cast<int>(i));
  // The form table places the two bars apart, at (8, 8) and (16, 42). Here they are stacked in the
  // left corner: the type bar at y 0 and, with its declared height of 25, the method bar at y 25.
  // OnResized hangs the page holder and the scroll bar on the method bar.
  type_bar_.Move(0, 0, type_bar_.Width(), type_bar_.Height());
  method_bar_.Move(0, type_bar_.Height(), method_bar_.Width(), method_bar_.Height());
  category_.SetCurrentItem(0);
  banker_position_.SetCurrentItem(0);
  waiting_.SetPicture(ReadPicture(context_.run_directory, "xhtree.gif"));
  option_template_.SetFont(kOptionFont);
  // The panel's drawn parts and the fonts need the same positions as the boxes, so the layout is
  // worked out again from the same table that Create used.
  const PanelLayout layout = LayOutConditionPanel(table_);
  for (const BoxPlace& box : layout.boxes) {
    OptionBox(box.tag).SetFont(box.regular_font ? kRegularFont : kOptionFont);
  }
  DrawPanel(layout);
  WireEvents();
  PlacePanel();
  OnResized();
  const std::string shown =
      settings::ReadSetting(context_.run_directory / "user.ini", "基本配置", "显示选号条件", settings::kFalseText);
  // The box is ticked only when the setting equals kTrueText exactly; other text leaves it
  // unticked.
  show_conditions_.SetChecked(shown == settings::kTrueText);
}

// Paints the fixed parts of the condition panel: background, row names, dividing lines, the
// heading of the extended rows and the frame. Later drawing covers earlier drawing, so the
// background has to come first and the frame last.
void SelectionToolWindow::DrawPanel(const PanelLayout& layout) {
  // The background picture tiled down the panel; without a picture (or one
  // without height) the panel keeps its plain colour.
  const std::string background = ReadPicture(context_.run_directory, "xhleft.jpg");
  const std::shared_ptr<const gui::Picture> picture = gui::SharedPicture(background);
  // The loop body reads picture->height without a test. It relies on BackgroundTileTops giving no
  // tops for height 0, which is what a missing picture passes in.
  for (int top : BackgroundTileTops(picture ? picture->height : 0)) {
    panel_.DrawPicture(background, 0, top, kPanelWidth, picture->height);
  }
  // Blue, since the high byte of a COLORREF holds the blue part; written as a web colour the same
  // digits would be red.
  const COLORREF kNameColour = 0xFF0000;
  // Font and colour are set again for each row, because the name is drawn bold in blue and the
  // label after it regular in black. Without the reset, the second row's name would take over the
  // first row's label style.
  for (int i = 0; i < table_.size(); ++i) {
    const RowPlace& place = layout.rows[static_cast<std::size_t>(i)];
    panel_.SetFont({"宋体", 9, true});
    panel_.SetTextColour(kNameColour);
    panel_.DrawText(place.name_at.x, place.name_at.y, table_.row(i).name);
    panel_.SetFont(kRegularFont);
    panel_.SetTextColour(0);
    if (table_.row(i).group_three_feature) panel_.DrawText(place.label_at.x, place.label_at.y, kGroupThreeFeatureLabel);
    panel_.DrawLine(0, place.line_y, kPanelWidth, place.line_y);
  }
  // When extended_pick_start equals the table size there are no extended rows, and their heading
  // and its line are left out.
  if (table_.extended_pick_start() < table_.size()) {
    panel_.SetFont({"宋体", 30, true});
    panel_.SetTextColour(0x800000);
    panel_.DrawText(130, layout.heading_top + 5, kExtendedPickHeading);
    panel_.SetFont(kRegularFont);
    panel_.SetTextColour(0);
    panel_.DrawLine(0, layout.heading_top + 50, kPanelWidth, layout.heading_top + 50);
  }
  // The frame is drawn one pixel inside the panel's edges as four separate lines.
  const int w = kPanelWidth, h = layout.height;
  panel_.DrawLine(1, 1, w - 1, 1);
  panel_.DrawLine(1, 1, 1, h - 1);
  panel_.DrawLine(w - 1, 1, w - 1, h - 1);
  panel_.DrawLine(1, h - 1, w - 1, h - 1);
}

// Connects the controls to their handlers. Build calls it once; the lambdas capture this, so the
// window object must stay at its address while the form can raise events.
void SelectionToolWindow::WireEvents() {
  using gui::EventKind;
  form_->On(EventKind::Resized, [this](gui::Event&) { OnResized(); });
  // The boxes hand their events to one hidden template button, so a single handler serves them
  // all. The select-all buttons do the same with their own template.
  for (gui::SuperButton* box : boxes_) box->ForwardEventsTo(&option_template_);
  for (gui::SuperButton* button : select_all_) {
    if (button) button->ForwardEventsTo(&select_all_template_);
  }
  // e.source is the box that was clicked, not the template the handler is attached to; its tag is
  // what leads to the table row.
  option_template_.On(EventKind::Click,
                      [this](gui::Event& e) { OnOptionBoxClicked(*e.source->As<gui::SuperButton>()); });
  select_all_template_.On(EventKind::Click,
                          [this](gui::Event& e) { OnSelectAllClicked(*e.source->As<gui::SuperButton>()); });
  select_all_template_.On(EventKind::RightClick,
                          [this](gui::Event& e) { OnSelectAllRightClicked(*e.source->As<gui::SuperButton>()); });
  // Changing the range in PlacePanel can move the position and raise this event. placing_ holds it
  // back, because PlacePanel moves the panel itself once the range is settled.
  scroll_.On(EventKind::PositionChanged, [this](gui::Event&) {
    if (!placing_) OnPanelScrolled();
  });
  // The bar clamps the new position and its position event moves the panel.
  panel_.On(EventKind::MouseWheel,
            [this](gui::Event& e) { scroll_.SetPosition(scroll_.Position() - kWheelLine * e.wheel); });

  // Each method passes the page it needs and whether it switches off the rows in
  // MethodDependentConditions. The unpositioned and banker methods do so; the positional and base
  // set methods turn those rows on again.
  positional_.On(EventKind::Click, [this](gui::Event&) { OnMethodClicked(-1, false); });
  unpositioned_.On(EventKind::Click, [this](gui::Event&) { OnMethodClicked(kUnpositionedPage, true); });
  banker_drag_.On(EventKind::Click, [this](gui::Event&) { OnMethodClicked(kBankerDragPage, true); });
  base_set_import_.On(EventKind::Click, [this](gui::Event&) { OnMethodClicked(kBaseSetPage, false); });
  exclusion_mode_.On(EventKind::Click, [this](gui::Event&) { OnExclusionModeClicked(); });
  random_pick_.On(EventKind::Click, [this](gui::Event&) { OnRandomPickClicked(); });
  extended_pick_.On(EventKind::Click, [this](gui::Event&) { OnExtendedPickToggled(); });
  // A mode box flips the hover colours of its own row, so the boxes show at a glance whether a
  // tick includes or excludes.
  two_digit_include_.On(EventKind::Click, [this](gui::Event&) { ToggleConditionMode("二码"); });
  any_pair_sum_exclude_.On(EventKind::Click, [this](gui::Event&) { ToggleConditionMode("任意位和"); });
  any_sum_tail_exclude_.On(EventKind::Click, [this](gui::Event&) { ToggleConditionMode("任意合"); });
  any_difference_exclude_.On(EventKind::Click, [this](gui::Event&) { ToggleConditionMode("任意差"); });

  select_.On(EventKind::Click, [this](gui::Event&) { OnSelectNumbersClicked(); });
  // Choosing a category writes the report again from the last run; no new numbers are drawn. The
  // focus then goes to the result box.
  category_.On(EventKind::ItemChosen, [this](gui::Event&) {
    WriteReport();
    result_box_.SetFocus();
  });
  category_.On(EventKind::DoubleClick, [this](gui::Event&) { category_.SetCurrentItem(0); });
  show_conditions_.On(EventKind::Click, [this](gui::Event&) { WriteReport(); });

  // A left click resets the panel and keeps what was there; a right click brings that back.
  reset_.On(EventKind::Click, [this](gui::Event&) { OnResetClicked(); });
  reset_.On(EventKind::RightClick, [this](gui::Event&) { OnResetRightClicked(); });
  // slot is captured by value, so each handler keeps its own number after the loop has moved on. A
  // right click stores an empty snapshot, which is how a slot is marked as free.
  for (int slot = 1; slot <= kConditionSetSlotCount; ++slot) {
    SlotButton(slot).On(EventKind::Click, [this, slot](gui::Event&) { OnSlotClicked(slot); });
    SlotButton(slot).On(EventKind::RightClick, [this, slot](gui::Event&) { SetSlot(slot, {}); });
  }
  clear_slots_.On(EventKind::Click, [this](gui::Event&) {
    for (int slot = 1; slot <= kConditionSetSlotCount; ++slot) SetSlot(slot, {});
  });

  save_.On(EventKind::Click, [this](gui::Event&) { OnSaveClicked(); });
  import_.On(EventKind::Click, [this](gui::Event&) { OnImportClicked(); });
  // Both buttons share SendResult. What differs is the target box, the word passed for recognising
  // that box's hint text, and a counter kept separately for each target.
  send_exclusion_.On(EventKind::Click,
                     [this](gui::Event&) { SendResult(excluded_numbers_box_, "注意", exclusion_send_count_); });
  send_base_set_.On(EventKind::Click, [this](gui::Event&) { SendResult(base_set_box_, "例如", base_set_send_count_); });
  send_exclusion_.On(EventKind::RightClick, [this](gui::Event&) { excluded_numbers_box_.SetText(""); });
  send_base_set_.On(EventKind::RightClick, [this](gui::Event&) { base_set_box_.SetText(""); });
  excluded_numbers_box_.On(EventKind::DoubleClick, [this](gui::Event&) { excluded_numbers_box_.SetText(""); });
  base_set_box_.On(EventKind::DoubleClick, [this](gui::Event&) { base_set_box_.SetText(""); });
}

// ---- layout ---------------------------------------------------------------------------------

void SelectionToolWindow::OnResized() {
  // Places the controls from left to right and from top to bottom, each measured from one moved
  // before it, so the order of the calls matters. With the bars at their declared heights the
  // method bar ends at y 50 and the page holder starts at 49, overlapping it by one pixel.
  const int w = form_->ClientWidth(), h = form_->ClientHeight();
  const int method_bottom = method_bar_.Top() + method_bar_.Height();
  pages_.Move(method_bar_.Left(), method_bottom - 1, method_bar_.Width(), pages_.Height());
  scroll_.Move(method_bar_.Width(), 0, scroll_.Width(), h);
  right_.Move(scroll_.Left() + scroll_.Width(), 0, w - method_bar_.Width(), h);
  slot_holder_.Move(1, select_.Top() + select_.Height() + 10, right_.Width() - 2, slot_holder_.Height());
  // The result box ends two pixels above two thirds of the window height. With the declared sizes
  // and h = 576, result_top is 76 + 20 + 4 = 100 and the height is 384 - 100 - 2 = 282, so the box
  // ends at 382.
  const int result_top = category_.Top() + category_.Height() + 4;
  result_box_.Move(1, result_top, right_.Width() - 20, 2 * h / 3 - result_top - 2);
  waiting_.Move(result_box_.Left() - 2, result_box_.Top() - 2, result_box_.Width() - 4, result_box_.Height() - 4);
  // Takes the rest of the height below the result box. Continuing with h = 576, list_top is 382 +
  // 3 = 385 and the height is 576 - 385 - 3 = 188.
  const int list_top = result_box_.Top() + result_box_.Height() + 3;
  recommendations_.Move(result_box_.Left(), list_top, result_box_.Width(), h - list_top - 3);
  PlacePanel();
}

// Sets the scroll range and puts the condition panel in place. It has to run after each change to
// the page holder's visibility, since both the range and the panel's top depend on it.
void SelectionToolWindow::PlacePanel() {
  const int screen = GetSystemMetrics(SM_CYSCREEN);
  // The visible height comes from the owner, in which this window is embedded; without an owner
  // the height of the screen stands in for it.
  const int range = ConditionPanelScrollRange(context_.edition, owner_ ? owner_->Height() : screen, screen);
  placing_ = true;
  // A visible page holder pushes the panel down by its own height, so the range grows by the same
  // amount. Otherwise the last rows could not be scrolled into view. With the declared height of
  // 68, a range of 200 becomes 268.
  scroll_.SetRange(0, pages_.Visible() ? range + pages_.Height() : range);
  placing_ = false;
  // Called directly because the position may not have changed, or its event was held back by
  // placing_.
  OnPanelScrolled();
}

// Works out the panel's top from scratch each time, so repeated calls do not add up. With the
// method bar ending at 50, position 0 gives 48; with the 68 pixel page holder visible it gives
// 116, and scrolling to 20 then gives 96.
void SelectionToolWindow::OnPanelScrolled() {
  int top = method_bar_.Top() + method_bar_.Height() - 2 - scroll_.Position();
  if (pages_.Visible()) top += pages_.Height();
  panel_.Move(0, top, kPanelWidth, panel_.Height());
}

// Hides the page holder for a negative page, otherwise selects the page before showing it so that
// the previous page does not appear first. It leaves the panel where it is; callers follow with
// PlacePanel.
void SelectionToolWindow::ShowPages(int page) {
  if (page < 0) {
    pages_.SetVisible(false);
    return;
  }
  pages_.SetCurrentPage(page);
  pages_.SetVisible(true);
}

// Brings back the page that belongs to the chosen method after the exclusion or random box has
// been unticked, since those two borrow the same page holder. If no method is chosen, the holder
// stays as it is.
void SelectionToolWindow::ShowPagesOfMethod() {
  if (positional_.Checked()) {
    ShowPages(-1);
  } else if (unpositioned_.Checked()) {
    ShowPages(kUnpositionedPage);
  } else if (banker_drag_.Checked()) {
    ShowPages(kBankerDragPage);
  } else if (base_set_import_.Checked()) {
    ShowPages(kBaseSetPage);
  }
}

// page may be -1 for a method without a page. With disables_rows the dependent rows also lose
// their ticks, through SetRowDisabled; passing false enables them but does not bring old ticks
// back.
void SelectionToolWindow::OnMethodClicked(int page, bool disables_rows) {
  ShowPages(page);
  PlacePanel();
  SetRowsDisabled(MethodDependentConditions(), disables_rows);
}

// Ticking the box shows the exclusion page and enables the rows in ExclusionModeConditions,
// including those a method had switched off. Unticking returns to the method's page and leaves the
// rows alone.
void SelectionToolWindow::OnExclusionModeClicked() {
  if (exclusion_mode_.Checked()) {
    ShowPages(kExclusionPage);
    PlacePanel();
    SetRowsDisabled(ExclusionModeConditions(), false);
  } else {
    ShowPagesOfMethod();
    PlacePanel();
  }
  excluded_numbers_box_.Redraw();
}

void SelectionToolWindow::OnRandomPickClicked() {
  if (random_pick_.Checked()) {
    ShowPages(kRandomPage);
  } else {
    ShowPagesOfMethod();
  }
  PlacePanel();
}

// Ticking needs no work here. Unticking clears everything the extended section holds: option
// boxes, mode boxes, their colours and the select-all buttons.
void SelectionToolWindow::OnExtendedPickToggled() {
  if (extended_pick_.Checked()) return;
  // The extended rows stand at the end of the table, so the tags from the first extended row up to
  // last_tag are exactly theirs.
  const int first = table_.row(table_.extended_pick_start()).first_tag;
  for (int tag = first; tag <= table_.last_tag(); ++tag) OptionBox(tag).SetChecked(false);
  for (gui::CheckBox* mode : {&any_sum_tail_exclude_, &any_difference_exclude_, &any_pair_sum_exclude_}) {
    mode->SetChecked(false);
  }
  // The mode boxes were just unticked, and for these three rows that means include. Their colours
  // have to follow, because a later click only flips whatever colour is there.
  for (std::string_view name : {"任意位和", "任意合", "任意差"}) SetRowColours(name, true);
  for (int row = table_.extended_pick_start(); row < table_.size(); ++row) {
    if (gui::SuperButton* all = SelectAllButton(row)) all->SetChecked(false);
  }
}

// ---- rows -----------------------------------------------------------------------------------

void SelectionToolWindow::SetRowsDisabled(const std::vector<std::string_view>& names, bool disabled) {
  // FindByName returns a negative index for a name the table does not hold, and such names are
  // skipped. One list of names can therefore serve tables with different rows.
  for (std::string_view name : names) {
    const int row = table_.FindByName(name);
    if (row >= 0) SetRowDisabled(row, disabled);
  }
}

// Disabling a row also unticks it. This matters because ReadPanel looks at the ticks and not at
// whether a box is enabled, so a tick left on a disabled box would still count in a run. Enabling
// leaves the ticks as they are, which Apply and the method handlers rely on.
void SelectionToolWindow::SetRowDisabled(int row, bool disabled) {
  const ConditionRow& r = table_.row(row);
  for (int tag = r.first_tag; tag <= r.last_tag; ++tag) {
    OptionBox(tag).SetEnabled(!disabled);
    if (disabled) OptionBox(tag).SetChecked(false);
  }
  if (gui::SuperButton* all = SelectAllButton(row)) {
    all->SetEnabled(!disabled);
    if (disabled) all->SetChecked(false);
  }
}

// Sets the hover colours of a whole row outright. A name the table does not hold is ignored.
void SelectionToolWindow::SetRowColours(std::string_view name, bool include) {
  const int row = table_.FindByName(name);
  if (row < 0) return;
  for (int tag = table_.row(row).first_tag; tag <= table_.row(row).last_tag; ++tag) {
    OptionBox(tag).SetHoverColours(include ? kIncludeHoverText : kExcludeHoverText,
                                   include ? kIncludeHoverBack : kExcludeHoverBack);
  }
}

// The four rows with a mode box in the colours of their box: 二码 includes
// while its box is ticked, the other three exclude while theirs is.
void SelectionToolWindow::PaintSpecialRows() {
  // Sets the colours from the ticks instead of flipping them, so the result does not depend on the
  // colours before. Apply needs that, since a restored state may change several mode boxes at
  // once.
  SetRowColours("二码", two_digit_include_.Checked());
  SetRowColours("任意位和", !any_pair_sum_exclude_.Checked());
  SetRowColours("任意合", !any_sum_tail_exclude_.Checked());
  SetRowColours("任意差", !any_difference_exclude_.Checked());
}

// Flips each box of the row to the other mode, judging by its current hover background: a green
// box turns red, and one with another background turns green. The colours must therefore agree
// with the mode box before the click, which is why code that unticks a mode box also calls
// SetRowColours.
void SelectionToolWindow::ToggleConditionMode(std::string_view name) {
  const int row = table_.FindByName(name);
  if (row < 0) return;
  for (int tag = table_.row(row).first_tag; tag <= table_.row(row).last_tag; ++tag) {
    gui::SuperButton& box = OptionBox(tag);
    const bool include = box.HoverBackColour() != kIncludeHoverBack;
    box.SetHoverColours(include ? kIncludeHoverText : kExcludeHoverText,
                        include ? kIncludeHoverBack : kExcludeHoverBack);
  }
}

// Ticks the select-all button when the whole row is ticked and unticks it otherwise. The loop
// stops at the first unticked box: in a row with tags 1 to 10 where 4 is unticked, 5 to 10 are not
// looked at.
void SelectionToolWindow::SyncSelectAll(int row) {
  gui::SuperButton* all = SelectAllButton(row);
  if (!all) return;
  const ConditionRow& r = table_.row(row);
  bool every = true;
  for (int tag = r.first_tag; tag <= r.last_tag && every; ++tag) every = OptionBox(tag).Checked();
  all->SetChecked(every);
}

// Runs for a click on an option box. A row index below zero means the tag is not in the table, and
// nothing happens.
void SelectionToolWindow::OnOptionBoxClicked(gui::SuperButton& box) {
  const int row = table_.FindByTag(box.Tag());
  if (row < 0) return;
  panel_.SetFocus();  // the wheel then scrolls the panel
  // The first pick in the extended section switches that section on. The clicked box is ticked
  // explicitly, so the click that switches it on also counts as a choice.
  if (row >= table_.extended_pick_start() && !extended_pick_.Checked()) {
    box.SetChecked(true);
    extended_pick_.SetChecked(true);
  }
  SyncSelectAll(row);
}

// Copies the button's state to its whole row. Unlike a click on a single box, it does not switch
// the extended section on: while that is off, the button is unticked again and the boxes of its
// row are cleared.
void SelectionToolWindow::OnSelectAllClicked(gui::SuperButton& button) {
  const int row = table_.FindBySelectAllTag(button.Tag());
  if (row < 0) return;
  const bool allowed = row < table_.extended_pick_start() || extended_pick_.Checked();
  if (!allowed) button.SetChecked(false);
  const bool tick = allowed && button.Checked();
  for (int tag = table_.row(row).first_tag; tag <= table_.row(row).last_tag; ++tag) OptionBox(tag).SetChecked(tick);
}

// Clears the row and, if it has a mode box, puts the mode back to its unticked state. It works in
// the extended section too, whether or not that is switched on, since it can only remove ticks.
void SelectionToolWindow::OnSelectAllRightClicked(gui::SuperButton& button) {
  const int row = table_.FindBySelectAllTag(button.Tag());
  if (row < 0) return;
  button.SetChecked(false);
  for (int tag = table_.row(row).first_tag; tag <= table_.row(row).last_tag; ++tag) OptionBox(tag).SetChecked(false);
  const std::string& name = table_.row(row).name;
  struct Mode {
    std::string_view row;
    gui::CheckBox& box;
    bool include;  // the row's colours with its box unticked
  };
  // An unticked 二码 box means exclude, while an unticked box of the other three means include,
  // hence the single false. Box and colours are reset together so that the next click on the mode
  // box flips from the right colour. Rows with other names match nothing here.
  for (const Mode& mode :
       {Mode{"二码", two_digit_include_, false}, Mode{"任意位和", any_pair_sum_exclude_, true},
        Mode{"任意合", any_sum_tail_exclude_, true}, Mode{"任意差", any_difference_exclude_, true}}) {
    if (name != mode.row) continue;
    mode.box.SetChecked(false);
    SetRowColours(mode.row, mode.include);
  }
}

// ---- state ----------------------------------------------------------------------------------

PanelState SelectionToolWindow::ReadPanel() const {
  // Takes a snapshot of the controls and changes none of them. Runs, reports, stored sets and
  // resets all start from it.
  PanelState state;
  for (int tag = 1; tag <= table_.last_tag(); ++tag) state.SetTicked(tag, OptionBox(tag).Checked());
  // Several radio buttons can be selected together, because type, method and the two choices on
  // the first page sit in different containers. That is why the state holds a set and not a single
  // tag.
  for (std::size_t i = 0; i < radios_.size(); ++i) {
    if (radios_[i]->Checked()) state.selected_radios.insert(radio::kFirst + static_cast<int>(i));
  }
  for (std::size_t i = 0; i < checks_.size(); ++i)
    state.SetChecked(check::kFirst + static_cast<int>(i), checks_[i]->Checked());
  for (std::size_t i = 0; i < edits_.size(); ++i) state.SetText(edit::kFirst + static_cast<int>(i), edits_[i]->Text());
  // A negative index, as for a list without a chosen item, becomes 0, so the state holds a usable
  // page and position.
  state.page = std::max(0, pages_.CurrentPage());
  state.banker_position = std::max(0, banker_position_.CurrentItem());
  return state;
}

// Writes a whole state into the controls. It is the counterpart of ReadPanel and uses the same
// tags. The steps depend on each other: rows are enabled or disabled before the ticks are set, and
// the colours are painted after the mode boxes have their values.
void SelectionToolWindow::Apply(const PanelState& state) {
  for (std::size_t i = 0; i < radios_.size(); ++i)
    radios_[i]->SetChecked(state.Selected(radio::kFirst + static_cast<int>(i)));
  for (std::size_t i = 0; i < checks_.size(); ++i)
    checks_[i]->SetChecked(state.Checked(check::kFirst + static_cast<int>(i)));
  // A box that already shows the right text is not written again, so its contents are left
  // undisturbed.
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    const std::string_view text = state.Text(edit::kFirst + static_cast<int>(i));
    if (edits_[i]->Text() != text) edits_[i]->SetText(text);
  }
  banker_position_.SetCurrentItem(state.banker_position);
  pages_.SetCurrentPage(state.page);
  // Visibility is derived from the state and not stored in it, so a stored page number alone does
  // not bring the page holder up.
  pages_.SetVisible(MethodPagesShown(state));

  // Every row enabled, then the method's rows off; the ticks last, so that
  // a disabled row's unticking cannot take a stored tick away.
  for (int row = 0; row < table_.size(); ++row) SetRowDisabled(row, false);
  for (int row : DisabledConditionRows(state, table_)) SetRowDisabled(row, true);
  for (int tag = 1; tag <= table_.last_tag(); ++tag) OptionBox(tag).SetChecked(state.Ticked(tag));
  PaintSpecialRows();
  // Comes last because the page holder may have been shown or hidden above, which moves the panel
  // and changes the scroll range.
  PlacePanel();
}

// ---- run and report -------------------------------------------------------------------------

ProductTexts SelectionToolWindow::Product() const {
  // Without a product callback the report still gets the edition's word, and the other texts are
  // empty.
  if (context_.product) return context_.product();
  return {"", "", std::string(stats::EditionWord(context_.edition)), ""};
}

// The time comes from the context's clock if it has one, otherwise from the system. Reports and
// saved files both ask here, so they follow the same clock.
LocalTime SelectionToolWindow::Now() const { return context_.clock ? context_.clock() : CurrentLocalTime(); }

stats::DigitClasses SelectionToolWindow::Classes() const {
  // Asked anew for each run and each report, so a change behind the callback takes effect the next
  // time. Without a callback the default custom classes are used.
  if (context_.digit_classes) return context_.digit_classes();
  stats::DigitClasses classes;
  classes.SetCustomDigitClasses(stats::kDefaultCustomClassA, stats::kDefaultCustomClassB, stats::kDefaultCustomClassC);
  return classes;
}

// Runs a selection from the panel as it stands and shows the result. The order is to read the
// state, run, write the normalised digits back, and then report; WriteReport reads the panel
// again, so it would otherwise see the digits as they were typed.
void SelectionToolWindow::OnSelectNumbersClicked() {
  // The waiting picture is painted, but no input runs in the middle of a
  // run: a second click would find the boxes half rewritten.
  waiting_.SetVisible(true);
  waiting_.PlayAnimation();
  waiting_.Redraw();
  result_box_.SetText("");
  result_box_.SetFont(kRegularFont);

  PanelState state = ReadPanel();
  // state is passed for RunSelection to change, so it must not be taken as the untouched input
  // afterwards. The outcome is kept in last_run_, from which later category changes and the send
  // buttons work without a new run.
  last_run_ = RunSelection(state, table_, Classes(), stats::ProcessRandomGenerator());
  // The digit boxes show the normalised digits the run used.
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    const std::string_view text = state.Text(edit::kFirst + static_cast<int>(i));
    if (edits_[i]->Text() != text) edits_[i]->SetText(text);
  }
  // A new run starts from the first category, so a choice made for the previous result does not
  // carry over to this one.
  category_.SetCurrentItem(0);
  WriteReport();

  waiting_.StopAnimation();
  waiting_.SetVisible(false);
  // Marks the window and its children for repainting, which clears what the waiting picture
  // covered. The painting itself happens when messages are next handled. A form without a window
  // handle is skipped.
  if (HWND hwnd = form_->Hwnd()) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// Builds the text anew from two sources: the panel as it is now and the numbers of the last run.
// That makes it cheap to call when the category or the conditions box changes. A missing category
// choice counts as 0.
void SelectionToolWindow::WriteReport() {
  const ReportOptions options{show_conditions_.Checked(), std::max(0, category_.CurrentItem()), Now().year};
  result_box_.SetText(WriteSelectionReport(ReadPanel(), table_, last_run_, Product(), options, Classes()));
}

// ---- condition sets -------------------------------------------------------------------------

void SelectionToolWindow::OnResetClicked() {
  // The snapshot for undoing must be taken before ResetPanelState changes the same object.
  PanelState state = ReadPanel();
  reset_undo_ = CaptureConditionSet(state);
  // Empties the last run, so a report or a send after the reset does not bring the old numbers
  // back.
  last_run_ = {};
  ResetPanelState(state);
  // The rows' select-all buttons keep their ticks; Apply enables them
  // again where a method had disabled them, and hides the pages.
  Apply(state);
  // PlacePanel follows because setting a position of 0 changes nothing when the bar is already
  // there, and the panel has to move even so.
  scroll_.SetPosition(0);
  PlacePanel();
  result_box_.SetText("");
}

// Works on a copy of the current state and applies it only when the snapshot could be restored. On
// failure the copy is dropped, the controls stay as they were and the error goes to Notify.
void SelectionToolWindow::RestoreOnto(std::string_view snapshot) {
  PanelState state = ReadPanel();
  const RestoreOutcome outcome = RestoreConditionSet(state, snapshot, table_);
  if (!outcome.ok) {
    Notify(outcome.error);
    return;
  }
  Apply(state);
}

// The snapshot is kept after use, so the undo can be repeated until the next reset replaces it.
// Loading a slot resets the panel too, so a right click after that returns to the conditions from
// before the load.
void SelectionToolWindow::OnResetRightClicked() { RestoreOnto(reset_undo_); }

// A free slot stores the current conditions, a filled one loads its own. Storing into a filled
// slot therefore takes a right click first to clear it.
void SelectionToolWindow::OnSlotClicked(int slot) {
  std::string& stored = slot_sets_[static_cast<std::size_t>(slot - 1)];
  if (stored.empty()) {
    SetSlot(slot, CaptureConditionSet(ReadPanel()));
    return;
  }
  const std::string snapshot = stored;  // the reset below must not be what is restored
  // The reset gives the snapshot a clean panel to be restored onto. If restoring then fails, the
  // panel stays reset, and a right click on the reset button brings back what was there.
  OnResetClicked();
  RestoreOnto(snapshot);
}

void SelectionToolWindow::SetSlot(int slot, std::string snapshot) {
  // Read before the move below, since a moved-from string no longer tells whether the snapshot was
  // empty. Contents and caption change together here, so slots should be changed through this
  // method.
  const bool filled = !snapshot.empty();
  slot_sets_[static_cast<std::size_t>(slot - 1)] = std::move(snapshot);
  SlotButton(slot).SetText(SlotCaption(slot, filled));
}

// ---- files and transfer ---------------------------------------------------------------------

void SelectionToolWindow::Notify(std::string_view message) const {
  // Without a notify callback the message is dropped and the action simply ends.
  if (context_.notify) context_.notify(message);
}

void SelectionToolWindow::OnSaveClicked() {
  // Saving and importing share one dialog object, so each sets the kind and the filter before
  // showing it and does not depend on which ran last.
  dialog_.SetDialogKind(gui::DialogKind::Save);
  dialog_.SetInitialFolder(context_.run_directory);
  dialog_.SetFilter("*.txt|*.txt");
  dialog_.SetDefaultExtension(".txt");
  if (!dialog_.ShowDialog()) return;
  // What is saved is the text in the result box, with the chosen category and edits the user made
  // there, not last_run_. A cancelled dialog has already returned above, and success gives no
  // message.
  const FileOutcome outcome = SaveReportToFile(dialog_.FileName(), Product(), Now(), result_box_.Text());
  if (!outcome.ok) Notify(outcome.message);
}

void SelectionToolWindow::OnImportClicked() {
  dialog_.SetFilter("*.txt|*.txt");
  dialog_.SetDialogKind(gui::DialogKind::Open);
  if (!dialog_.ShowDialog()) return;
  FileOutcome outcome;
  // An empty optional means the file gave no base set; outcome then holds the message to show. On
  // failure or cancelling, the base set box keeps its text.
  const std::optional<std::string> text = ReadBaseSetFile(dialog_.FileName(), outcome);
  if (!text) {
    Notify(outcome.message);
    return;
  }
  base_set_box_.SetText(*text);
}

// Sends the numbers of the last run to another box. They come from last_run_ and not from the
// result box, so the category on display has no effect. send_count belongs to the target box and
// is passed by reference so that it lasts from one click to the next.
void SelectionToolWindow::SendResult(gui::EditBox& box, std::string_view hint_word, int& send_count) {
  const std::string before = box.Text();
  const std::string after = SendResultToBox(before, last_run_.result.text, hint_word, send_count);
  // If the new text only adds to the old, just the added part is appended: from "123 456 " to "123
  // 456 789 " the box receives "789 ". If the beginning has changed, as when a hint is replaced,
  // the whole text is set.
  if (after.starts_with(before)) {
    box.AppendText(std::string_view(after).substr(before.size()));
  } else {
    box.SetText(after);
  }
}

}  // namespace selection
