#pragma once
// The grouped list's portable core: collapsible groups of items, columns
// whose cells every row holds, small elements in rows and cells, badges;
// the layout of all of it in client pixels and the hit tests over that
// layout. The window side (painting, input, the scroll bar window) is
// built on it and reaches the screen through the ListView it hands in.
//
// Lists are indexed from 1. An index out of range gives a neutral answer
// (0, -1, the empty text, nothing written) and changes nothing. Optional
// arguments are std::optional: "not given" takes the default each
// operation names.
//
// Marks (hover, selection, hot and pressed element) always name a row and
// element that exist: a removal clears the marks on what it removes and
// moves those on later rows with them, and a clear drops the marks on
// what it empties.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/grouplist/records.hpp"
#include "controls/grouplist/services.hpp"

namespace controls::grouplist {

// The options a list is created with; each one not given takes its default.
struct CreateOptions {
  std::optional<int> header_height;          // 26
  std::optional<int> item_height;            // 26
  std::optional<Colour> background;          // -1: no background fill
  std::optional<int> background_alpha;       // 0
  std::optional<Colour> title_colour;        // 0
  std::optional<Colour> second_line_colour;  // 0x808080
  std::optional<int> border;                 // 1
  int tile_view = 0;         // items drawn as squares, icon above title
  int square_highlight = 0;  // plain rectangles instead of rounded ones
};

struct GroupFont {
  std::string name = kDefaultFontName;
  float size = kDefaultFontSize;
  int style = 0;
  Colour colour = 0;
  int shadow = 0;
  Colour shadow_colour = 0xFFFFFF;
};

struct ItemFont {
  std::string name = kDefaultFontName;
  float size = kDefaultFontSize;
  int style = 0;
  Colour title_colour = 0;
  int title_shadow = 0;
  Colour title_shadow_colour = 0xFFFFFF;
  Colour second_line_colour = 0x808080;
  Colour note_colour = 0;
};

struct GroupFontChange {
  std::optional<std::string> name;
  std::optional<float> size;
  std::optional<int> style;
  std::optional<Colour> colour;
  std::optional<int> shadow;
  std::optional<Colour> shadow_colour;
};

struct ItemFontChange {
  std::optional<std::string> name;
  std::optional<float> size;
  std::optional<int> style;
  std::optional<Colour> title_colour;
  std::optional<int> title_shadow;
  std::optional<Colour> title_shadow_colour;
  std::optional<Colour> second_line_colour;
  std::optional<Colour> note_colour;
};

// The application's routines, called with rows as (group, item), item 0
// = a group header. An empty one is not called.
struct Handlers {
  std::function<void(int group, int item)> select;
  std::function<void(int group)> group_opened;
  std::function<void(int group)> group_closed;
  std::function<void(int group, int item, int badge)> badge;
  std::function<void(const ElementRef&)> element;
  std::function<void(int group, int item)> icon;
  std::function<void(int group, int item, int old_group, int old_item)> hover;
  std::function<void(int group, int item)> item;  // double click
  std::function<void(int group, int item)> right_button_down;
  std::function<void(int group, int item)> right_button_up;
};

// A new element; numbers not given size the element by its row.
struct NewElement {
  Bytes icon;
  std::string text;
  std::optional<int> width;
  std::optional<int> height;
  std::string tag;
  int multi_line = 0;
  int style = kTextWithIcon;
  Bytes picture;  // style 2 needs it
  std::optional<Bytes> picture2, picture3, picture4;  // not given: picture
};

// Elements by place (see ElementRef). Column c >= 2 with group <= 0 names
// that column's cells in every row of every group; element <= 0 names
// every element of the list. Item <= 0 is the header.
struct ElementAddress {
  int column = 0;
  int group = 0;
  int item = 0;
  int element = 0;
};

// The member scroll bar as the layout leaves it.
struct ScrollValues {
  bool shown = false;
  int track_length = 0;
  int maximum = 0;
  int page = 0;
  int step = 0;
  int thumb_length = 0;
  int position = 0;
};

inline constexpr int kScrollBarWidth = 17;
// The skin's accent colour: the press and hover fills' and a new
// element's accent; and a new element's greyed-text colour.
inline constexpr Colour kSkinAccent = 0xDDCA22;
inline constexpr Colour kElementGreyedText = 0x606060;

// The element layouts over one list: side by side along a row's frame, or
// stacked down a cell's box.
void LayoutRowLine(ElementLine& line, const Rect& frame, bool header, std::optional<int> only);
void LayoutCellStack(ElementLine& line, const FloatBox& box, bool header, std::optional<int> only);

class GroupList {
 public:
  GroupList() = default;

  // --- creation and what the core works with -----------------------------
  // Sets every option to its default or to the given value and makes the
  // one automatic column; false (nothing changed) when already created.
  bool Create(const CreateOptions& options = {});
  bool created() const { return created_; }
  // Not owned; nullptr = none. The services must outlive the list.
  void SetView(ListView* view) { view_ = view; }
  void SetPictureSource(PictureSource* pictures) { pictures_ = pictures; }
  void SetTextMeasurer(const TextMeasurer* measurer) { measurer_ = measurer; }
  const TextMeasurer* text_measurer() const { return measurer_; }
  void SetClientSize(int width, int height);
  // The scroll bar moved: the next layout shifts the rows by `position`.
  void SetScrollPosition(int position) { scroll_.position = position; }
  const ScrollValues& scroll() const { return scroll_; }
  // Lays out and repaints the whole list.
  void Redraw();
  // Repaints the whole list without a layout pass.
  void Invalidate();
  // Places every row, cell, element and badge and sets the scroll bar's
  // values, for the client size and scroll position in force.
  void Layout();
  // Shares the columns width out among the automatic columns; when the
  // fixed columns alone are wider, narrows them in proportion and gives
  // the automatic ones nothing. Answers the column count.
  int DistributeColumnWidths();
  // The element layouts of one row's column-1 elements (the header when
  // `item` is not given) and of one cell; `element` given: only that
  // element's rectangle is stored.
  void LayoutRowElements(int group, std::optional<int> item, std::optional<int> element);
  void LayoutItemCellElements(int group, int item, int cell, std::optional<int> element);
  void LayoutGroupCellElements(int group, int cell, std::optional<int> element);

  // --- groups, items and columns ------------------------------------------
  // Position -1 appends; otherwise 1..count + 1. -1 when refused.
  int AddGroup(const std::string& caption, int expanded = 0, int position = -1);
  int AddItem(int group, const std::string& title, const Bytes& icon = {}, const std::string& note = {},
              const std::string& second_line = {}, int position = -1);
  // Width -1 or below: automatic. Position -1 or below appends, beyond
  // count + 1 appends; 0 and 1 are refused (0): column 1 is the row itself.
  int AddColumn(int width = -1, int position = -1);
  int RemoveGroup(int group, bool redraw = true);
  int RemoveItem(int group, int item, bool redraw = true);
  void ClearGroups();
  int ClearItems(int group);
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  int ItemCount(int group) const;
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  int SetAutoRedraw(bool on = true);
  bool auto_redraw() const { return auto_redraw_; }

  // --- records, for the window side (painter fields) and for queries ------
  // The window side writes only what its painter measures and draws
  // (glyph and icon places, text boxes, docked elements' rectangles).
  GroupRecord* Group(int group);
  const GroupRecord* Group(int group) const;
  ItemRecord* Item(int group, int item);
  const ItemRecord* Item(int group, int item) const;
  const std::vector<GroupRecord>& groups() const { return groups_; }
  const std::vector<ColumnRecord>& columns() const { return columns_; }

  // --- badges ------------------------------------------------------------
  // Position -1 appends (over the blank badge of a new item); 1..count + 1
  // inserts; any other position adds nothing. 0 when the item does not exist.
  int AddItemBadge(int group, int item, const Bytes& picture, const std::string& tip = {}, int position = -1);
  void LayoutItemBadges(int group, int item);
  // The badge whose rectangle holds the point (edges included), 0 = none.
  // The window side shows that badge's tip over its rectangle.
  int HitTestItemBadge(int group, int item, int x, int y) const;

  // --- row content, expansion, greying and selection ----------------------
  // Column 1 is the row's own caption or title (item 0 = the header),
  // c >= 2 its cell c - 1; the empty text when any of it does not exist.
  std::string GetItemText(int group, int item = 0, int column = 1) const;
  std::string GetItemSubText(int group, int item = 0, int column = 1) const;
  // Replaces what is given; item <= 0 is the header. 0 when the row or
  // the column does not exist.
  int SetItem(int group, int item, const std::optional<std::string>& text,
              const std::optional<std::string>& second_text = {}, const std::optional<Bytes>& picture = {},
              int column = 1);
  int ExpandGroup(int group);
  // Drops the hover mark on the group's items.
  int CollapseGroup(int group);
  // The grey copy of the icon is made the first time the item is greyed.
  int SetItemGreyed(int group, int item, int flag = 1);
  // One row at a time; an item that does not exist selects the header.
  int SetSelection(int group, int item);
  // The first selected row in display order; outputs untouched when none.
  int GetSelection(int& group, int& item) const;

  // --- elements ------------------------------------------------------------
  // Adds an element to a row's own list (column 1; item 0 = the header)
  // or to its cell column - 1; fills the blank element of a new list.
  // 0 when refused: no such row or column, or style 2 without a picture.
  int AddElement(int column, int group, int item, const NewElement& given);

  // The setters change the addressed elements and draw the row again (a
  // full layout and repaint for every group); 0 when the address is refused.
  int SetElementColours(const ElementAddress& address, std::optional<Colour> accent = {},
                        std::optional<Colour> text = {}, std::optional<Colour> greyed_text = {});
  // A non-empty icon renews the grey copy; an empty one keeps the old copy.
  int SetElementContent(const ElementAddress& address, const std::optional<std::string>& text = {},
                        const std::optional<Bytes>& icon = {});
  int SetElementGreyed(const ElementAddress& address, int flag = 1);
  // Style 2 replaces the four state pictures (not given: the first); it
  // needs a picture.
  int SetElementStyle(const ElementAddress& address, std::optional<int> style, const Bytes& picture = {},
                      const std::optional<Bytes>& picture2 = {}, const std::optional<Bytes>& picture3 = {},
                      const std::optional<Bytes>& picture4 = {});
  // Alignment 3..6 docks the element in that place unless its holder has a
  // laid-out width; any other alignment frees the place the element held.
  // The list alignment applies when a whole list is addressed. Relayout
  // false: only the fields change.
  int SetElementAlignment(const ElementAddress& address, std::optional<int> alignment = {},
                          std::optional<int> list_alignment = {}, bool relayout = true);

  // Nothing changes without a value; column c >= 2 with group <= 0
  // reaches that column's cells in every row. Takes effect at the next paint.
  void SetElementHoverHighlight(const ElementAddress& address, std::optional<int> value);
  // The queries need one existing element; their neutral answers are "",
  // -1 (IsElementGreyed: 1 or 0 otherwise) and an untouched `icon`.
  std::string GetElementContent(const ElementAddress& address, Bytes* icon = nullptr) const;
  int IsElementGreyed(const ElementAddress& address) const;
  Colour GetElementAccentColour(const ElementAddress& address) const;
  Colour GetElementTextColour(const ElementAddress& address) const;
  std::string GetElementTagText(const ElementAddress& address) const;
  // Removes one element, or every element of the list when the element is
  // out of its range; 0 when the list does not exist. Dock places and
  // element marks follow the elements that stay.
  int RemoveElement(const ElementAddress& address);

  // --- hit testing and row geometry -------------------------------------
  // The row under the point: a header (group written, item left alone:
  // the caller sets it to 0 first) or an item of an expanded group. Rows
  // are tried in order; a point on an edge two rows share is the earlier's.
  int HitTest(int x, int y, int& group, int& item) const;
  // The element of the row (item <= 0: the header) under the point, its
  // own elements before its cells'; `result` is written only on a hit.
  int HitTestElement(int x, int y, int group, int item, ElementRef& result) const;
  // On the header's expander glyph or the item's icon as last painted,
  // while icon clicks are on.
  int IsPointOnRowIcon(int x, int y, int group, int item) const;
  // The laid-out width of the element holding dock place 3..6 of a list
  // (column 1: the row's own; c >= 2: its cell c - 1); 0 when free.
  int DockedElementWidth(int column, int group, int item, int place) const;

  // --- fonts, text colours and handlers ----------------------------------
  void SetGroupFont(const GroupFontChange& change);
  int SetItemFont(const ItemFontChange& change);
  int SetUseSkinTextColour(bool on = true);
  const GroupFont& group_font() const { return group_font_; }
  const ItemFont& item_font() const { return item_font_; }
  bool use_skin_text_colour() const { return use_skin_text_colour_; }
  Handlers& handlers() { return handlers_; }
  const Handlers& handlers() const { return handlers_; }

  // --- drawing options and simple queries ---------------------------------
  int SetSeparatorLine(std::optional<int> shown = {}, std::optional<Colour> colour = {},
                       std::optional<int> alpha = {});
  int SetColours(std::optional<Colour> hover = {}, std::optional<int> hover_alpha = {},
                 std::optional<Colour> press = {}, std::optional<int> press_alpha = {});
  // Replaces the list's glyphs and, for an existing group, that group's.
  int SetGroupGlyphs(const Bytes& collapsed, const std::optional<Bytes>& expanded = {}, int group = 0);
  // Not given: on. The routine is kept only while icon clicks are on.
  int SetIconClickHandler(std::optional<int> enabled, std::function<void(int, int)> routine);
  int IsGroupExpanded(int group) const;
  int GetGroupHeaderHeight() const { return header_height_; }
  int GetItemHeight() const { return item_height_; }
  // -1 outside 1..column count.
  int GetColumnWidth(int column) const;

  struct Options {
    int border = 0;
    Colour background = 0;
    int background_alpha = 0;
    Colour press_colour = 0;
    int press_alpha = 0;
    Colour hover_colour = 0;
    int hover_alpha = 0;
    int horizontal_margin = 0;
    int vertical_margin = 0;
    int tile_view = 0;
    int square_highlight = 0;
    int separator_shown = 0;
    Colour separator_colour = 0;
    int separator_alpha = 0;
    int icon_clicks = 0;
  };
  const Options& options() const { return options_; }
  const Bytes& collapsed_glyph() const { return collapsed_glyph_; }
  const Bytes& expanded_glyph() const { return expanded_glyph_; }
  int inner_width() const { return inner_width_; }
  int columns_width() const { return columns_width_; }

  // --- marks -------------------------------------------------------------
  // The row under the pointer, (0, 0) = none; a row that does not exist
  // stores none.
  void SetHover(int group, int item);
  int hover_group() const { return hover_group_; }
  int hover_item() const { return hover_item_; }
  int selected_group() const { return selected_group_; }
  int selected_item() const { return selected_item_; }
  // The element under the pointer and the one being pressed; an element
  // that does not exist stores none.
  void SetHotElement(const ElementRef& element);
  void SetPressedElement(const ElementRef& element);
  const ElementRef& hot_element() const { return hot_; }
  const ElementRef& pressed_element() const { return pressed_; }

 private:
  bool created_ = false;
  ListView* view_ = nullptr;
  PictureSource* pictures_ = nullptr;
  const TextMeasurer* measurer_ = nullptr;
  int client_width_ = 0;
  int client_height_ = 0;

  int header_height_ = 0;
  int item_height_ = 0;
  Options options_;
  Bytes collapsed_glyph_;
  Bytes expanded_glyph_;
  ScrollValues scroll_;
  Handlers handlers_;
  int inner_width_ = 0;
  int columns_width_ = 0;
  std::vector<GroupRecord> groups_;
  std::vector<ColumnRecord> columns_;
  GroupFont group_font_;
  ItemFont item_font_;
  bool use_skin_text_colour_ = false;
  bool auto_redraw_ = false;
  int hover_group_ = 0;
  int hover_item_ = 0;
  int selected_group_ = 0;
  int selected_item_ = 0;
  ElementRef hot_;
  ElementRef pressed_;

  void RepaintRow(int group, int item);
  // Lays out the elements of one list: column 1 of a row or a cell;
  // `only` given: that element's rectangle alone is stored.
  void LayoutElementsOf(int column, int group, int item, std::optional<int> only);

  // The element lists an address names, in order, and which of their
  // elements (0 = all); checked whole before anything changes.
  struct LineVisit {
    ElementLine* line;
    int column;
    int group;
    int item;  // 0 = the header
  };
  struct AddressWalk {
    bool every_group = false;
    std::vector<LineVisit> visits;
    int element = 0;
  };
  std::optional<AddressWalk> Resolve(const ElementAddress& address);
  void Walk(const AddressWalk& walk,
            const std::function<void(const LineVisit&, int element, ElementRecord&)>& apply);
  // One addressed row is drawn alone; every group: a layout and full repaint.
  void Refresh(const AddressWalk& walk);
  PictureId GreyCopy(const Bytes& picture);
  const ElementRecord* FindElement(const ElementAddress& address) const;
  void MarkElement(ElementRef& mark, const ElementRef& element, bool ElementRecord::*flag);
  // Applies `change` to every addressed element, then refreshes; 0 when
  // the address is refused.
  int ChangeElements(const ElementAddress& address,
                     const std::function<void(const LineVisit&, ElementRecord&)>& change);
  // The cells of a row (item <= 0: the header); nullptr when it does not exist.
  std::vector<CellRecord>* Cells(int group, int item);
  CellRecord* Cell(int group, int item, int cell);
  // One element list: column 1 is the row's own (item <= 0: the
  // header's), c >= 2 its cell c - 1; nullptr when any of it does not exist.
  ElementLine* Line(int column, int group, int item);
  std::vector<CellRecord> NewCells() const;
  // Hands each mark's row to `follow`, which may move or clear it; an
  // element mark whose group is cleared becomes none.
  void FollowMarks(const std::function<void(int& group, int& item)>& follow);
  // Marks follow removals: those on the removed row are dropped, those on
  // later rows move up with them.
  void MarksAfterGroupRemoved(int group);
  void MarksAfterItemRemoved(int group, int item);
  // Marks on the items of `group` are dropped.
  void MarksAfterItemsCleared(int group);
};

}  // namespace controls::grouplist
