#pragma once
// The grouped list on its window: the portable core (group_list.hpp) bound
// to an existing child window, painted into a back buffer of its own over
// the skin's background, driven by the window's pointer messages, with an
// embedded scroll bar and a tooltip for badges.
//
//   controls::SkinGroupList list;
//   list.Create(panel, {.item_height = 50, .background = colour, .background_alpha = 255});
//   list.List().handlers().group_opened = [](int group) { ... };
//   list.List().AddGroup("...");
//
// Binding. Create embeds the scroll bar in the window first and subclasses
// the window for the list last, so every message reaches the list first,
// then the bar (the wheel, presses on the bar's column), then the window's
// own procedure. The list is the core's view: a structural change lays
// the list out and renders it afresh at the next paint; a change of one
// row (hover, selection, a pressed or hot element, a badge) redraws that
// row's band into the back buffer and copies the band alone to the window.
//
// Painting. A full rendering starts from the skin's picture behind the
// window (the system's face colour where the window has no skinned
// ancestor), lays the background colour, the border, the rows and the
// scroll bar over it, hands the result to the skin and shows it. A paint
// without a change since shows the back buffer again.
//
// The application's handlers (List().handlers()) run last in whatever
// triggered them, on copies: a handler may change or clear the list,
// detach it, destroy its window or the object itself. A handler whose row
// went away in an earlier handler of the same event is not called.
//
// Lifetime. The window's destruction, Destroy and the destructor all let
// go of the window: its procedure, the tooltip's tool, the scroll bar with
// its timer, the back buffer and the registry entry; the content goes too.
// The object may be bound again afterwards. The list is not copied. UI
// thread only.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "controls/base/control_base.hpp"
#include "controls/grouplist/group_list.hpp"
#include "controls/grouplist/row_painter.hpp"
#include "controls/scrollbar/scroll_bar.hpp"
#include "skin/tooltip_control.hpp"

namespace controls {

class SkinGroupList : public ControlBase, private grouplist::ListView {
 public:
  SkinGroupList();
  ~SkinGroupList() override;

  // Binds the list to `window` with its options; the registry index, 0 when
  // the list has a window already or `window` is none.
  int Create(HWND window, const grouplist::CreateOptions& options = {});
  // Lets go of the window, as its destruction does.
  void Destroy();

  // The groups, items, columns, elements, options and handlers. Changes
  // made through it are drawn by the core's own repaint requests.
  grouplist::GroupList& List() { return list_; }
  const grouplist::GroupList& List() const { return list_; }

  // Lays out and renders the whole list afresh at the next paint.
  void Redraw() override;
  // The scroll bar moved: lays out and renders at once.
  void OnNotify(std::int32_t a, std::int32_t b) override;

  // The list as last rendered; nullptr before the first paint.
  HDC GetBackBufferDc() const { return buffer_; }
  HWND TooltipWindow() const { return tips_.Handle(); }
  const ScrollBar& Bar() const { return bar_; }

 protected:
  // The band a row is drawn in when it is redrawn alone; none: nothing of
  // it is visible.
  virtual std::optional<grouplist::Rect> RowBand(int group, int item, const grouplist::RowCanvas& canvas) const;
  // Every copy from the back buffer onto the window goes through here.
  virtual void CopyToWindow(HDC target, const RECT& area);
  const grouplist::WindowPictures& Pictures() const { return pictures_; }

 private:
  // A handler call waiting for the end of the message, with the row it
  // names (item 0 = the header; group 0: no row to check).
  struct Call {
    int group = 0;
    int item = 0;
    std::function<void()> run;
  };
  using Calls = std::vector<Call>;

  LRESULT WindowProc(const win32::WindowMessage& m) override;
  void OnDetach() override;

  // grouplist::ListView
  void RepaintList() override;
  void RepaintRow(int group, int item) override;

  grouplist::RowCanvas Canvas() const;
  // The core laid out for the window's client size, and the scroll bar
  // given the core's range and position.
  void LayOut();
  void SyncScrollBar();
  void Paint(HDC given);
  void PaintFromBackBuffer(HDC given);
  void Render(graphics::GfxGraphics& g, int width, int height);
  // What lies under a row redrawn alone: the skin's picture or the face
  // colour, then the list's background colour.
  void LayRowBackground(graphics::GfxGraphics& g, const RECT& area);
  void FillBackground(graphics::GfxGraphics& g, float x, float y, float width, float height);

  void TrackPointer(HWND window);
  Calls OnMouseMove(int x, int y);
  void OnMouseLeave();
  Calls OnLeftButtonDown(int x, int y);
  // The row under the point for a handler of the right button or a double click.
  Calls RowCall(int x, int y, const std::function<void(int, int)>& handler);
  // The element of the row under the point; false on none (or on a
  // list's blank entry).
  bool ElementUnder(int x, int y, int group, int item, grouplist::ElementRef& hit) const;
  // Clears the hot (or pressed) element's flag and redraws its row.
  void ReleaseElement(bool hot);
  // The hovered row loses its mark; none is hovered afterwards.
  void DropHover();
  // Redraws the item, or the group's header where the item is gone.
  void RepaintExisting(int group, int item);
  void ShowBadgeTip(int group, int item, int badge);
  void Run(const Calls& calls);

  grouplist::GroupList list_;
  grouplist::WindowPictures pictures_;
  grouplist::GdiPlusTextMeasurer measurer_;
  grouplist::RowPainter painter_;
  ScrollBar bar_;
  skin::core::TooltipControl tips_;
  HDC buffer_ = nullptr;             // the last full rendering, registered with the skin
  bool skinned_background_ = false;  // the buffer was laid on the skin's picture
  bool tracking_armed_ = false;      // a hover report came since the last leave
  bool left_button_down_ = false;
  // False once the object is destroyed: what runs after a handler asks it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace controls
