#pragma once
// The values a criterion can take, in the order in which the tables,
// reports and pick lists show them, as one text of values separated by
// "%". The values are the texts that the classifiers return, so a label
// written from a list compares equal with a classifier's result.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stats {

// The selection tool's condition panel, through which the criterion "Tav选"
// draws the title of the extended-pick section. The selection tool owns
// the panel and its layout position `ConditionPanelY` (where the next row
// or title goes) and supplies this interface.
class ConditionPanelPainter {
 public:
  virtual ~ConditionPanelPainter() = default;
  virtual void SetTextColour(std::uint32_t colorref) = 0;
  virtual void SetBold(bool bold) = 0;
  virtual void SetFontSize(int size) = 0;
  virtual void WriteText(int x, int y, std::string_view text) = 0;
  virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
  virtual int PanelWidth() const = 0;
  virtual int ConditionPanelY() const = 0;
  virtual void SetConditionPanelY(int y) = 0;
};

// All values of `criterion`. Generated lists (digits, sums, shapes,
// ratios, two-digit pairs) end with a "%" after the last value; the fixed
// lists ("组六高低", "连号", "中号偏移", ...) have none. The shape criteria
// ("大小", "奇偶", "笑眯", "除三余", ...) take their class labels from
// label1, label2 and label3 (label3 empty for a two-way class): two labels
// A and B give AAA, AAB, ABA, BAA, ABB, BAB, BBA, BBB; three labels give
// the 27 shapes in counting order. "Tav选" has no values: it draws the
// section title on `panel` (when given) and answers the empty text, as
// does any name that is not a criterion.
std::string ListCriterionValues(std::string_view criterion, std::string_view label1, std::string_view label2,
                                std::string_view label3, ConditionPanelPainter* panel = nullptr);

// The eight shapes of a two-way class criterion, split: the column labels
// of the tables that show a three-position shape (empty texts where the
// criterion lists fewer).
inline constexpr int kTwoWayShapeCount = 8;
std::vector<std::string> ListTwoWayShapes(std::string_view criterion, std::string_view label1,
                                          std::string_view label2);

}  // namespace stats
