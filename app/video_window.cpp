/*
 * Opens a nearly screen-sized movie window, lists the programmes it can play and hands the chosen
 * one to a player hosted inside a label. Open creates the form and runs Dress, which places the
 * controls, creates the player in the placed label, builds the menu and wires the events. A menu
 * choice reaches PlayProgramme as a position in programmes_, which becomes a file path for the
 * player. The cover picture hides the player's area until a choice is made; a right click on the
 * programmes button brings it back and destroys the player.
 */
#include "app/video_window.hpp"

#include <windows.h>

#include <system_error>
#include <utility>

#include "app/notice_box.hpp"
#include "app/skin_menus.hpp"
#include "app/window_helpers.hpp"
#include "platform/text/gbk.hpp"
#include "platform/win32/wide.hpp"
#include "res/embedded.hpp"
#include "skin/button_record.hpp"
#include "skin/push_button.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;
using gui::Kind;

constexpr char kCreditText[] = "感谢您观看我们的视频教程";
constexpr char kNoPlayerNotice[] = "  本机没有可用的视频播放控件，无法播放视频。  ";

// Built on the first call and shared by later windows. The control names must stay equal to those
// the constructor looks up; the places of the panel, cover, video area and credit are only
// starting values that Dress replaces.
const gui::FormSpec& VideoWindowDecl() {
  static const gui::FormSpec decl{
      .caption = "",
      .width = 556,
      .height = 441,
      .frame = gui::Frame::None,
      .sizable = false,
      .controls = {
          {.name = "图片框1", .kind = Kind::PictureBox, .left = 330, .top = 357, .width = 215, .height = 67},
          {.name = "按钮1", .kind = Kind::Button, .container = "图片框1", .left = 12, .top = 2, .width = 56, .height = 48},
          {.name = "按钮2", .kind = Kind::Button, .container = "图片框1", .left = 82, .top = 2, .width = 56, .height = 48},
          {.name = "按钮3", .kind = Kind::Button, .container = "图片框1", .left = 152, .top = 2, .width = 56, .height = 48},
          {.name = "透明标签1",
           .kind = Kind::TransparentLabel,
           .container = "图片框1",
           .left = 15,
           .top = 52,
           .width = 198,
           .height = 14,
           .text = " 节 目      全 屏     开 关"},
          {.name = "图片框2", .kind = Kind::PictureBox, .left = 209, .top = 90, .width = 317, .height = 178},
          {.name = "标签1", .kind = Kind::Label, .left = 70, .top = 81, .width = 128, .height = 125, .text = "标签"},
          {.name = "提示标签",
           .kind = Kind::TransparentLabel,
           .left = 8,
           .top = 12,
           .width = 374,
           .height = 19,
           .text = kCreditText},
      }};
  return decl;
}

// Clicks on the full-screen button over the whole run: an odd count shows
// the picture area over the whole window, an even one puts it back.
int g_full_screen_clicks = 0;

// A picture button of the skin: its picture, lit while the mouse is over
// it or it is pressed, stretched to the button, with its tip.
void SkinPictureButton(gui::Button& button, std::string_view normal, std::string_view lit, const std::string& tip) {
  const HWND window = button.Hwnd();
  if (!window) return;
  skin::core::AttachSkinToAccentButton(
      window, {.normal = std::string(normal), .hover = std::string(lit), .pressed = std::string(lit)}, true);
  skin::core::SkinButtonRecord* record = skin::core::FindSkinButton(window);
  if (!record) return;
  RECT client{};
  GetClientRect(window, &client);
  // A button that already has a tip window gets new text under the same tool number 1; otherwise
  // the tip is created and covers the client area as measured just now.
  if (record->tooltip.Handle()) {
    record->tooltip.UpdateTipText(1, tip);
  } else if (record->tooltip.Create(window)) {
    record->tooltip.AddTool(1, tip, &client);
  }
}

// Turns edges into a place and a size: {48, 52, 1878, 974} becomes 1830 by 922 at 48, 52.
void Place(gui::Control& control, const RECT& r) { control.Move(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

std::unique_ptr<VideoWindow> VideoWindow::Open(gui::Form* owner, const Program& program, VideoWindowOptions options) {
  std::unique_ptr<gui::Form> form = gui::Form::Create(VideoWindowDecl(), owner);
  if (!form) return nullptr;
  std::unique_ptr<VideoWindow> window(new VideoWindow(std::move(form), program, std::move(options)));
  window->Dress();
  window->form_->Show();
  return window;
}

// The control references point into form_, and player_ reads options_, so both must stay declared
// ahead of them in the class. The program is held by reference and has to outlive the window.
VideoWindow::VideoWindow(std::unique_ptr<gui::Form> form, const Program& program, VideoWindowOptions options)
    : form_(std::move(form)),
      program_(program),
      options_(std::move(options)),
      panel_(form_->Get<gui::PictureBox>("图片框1")),
      programmes_button_(form_->Get<gui::Button>("按钮1")),
      full_screen_(form_->Get<gui::Button>("按钮2")),
      close_(form_->Get<gui::Button>("按钮3")),
      cover_(form_->Get<gui::PictureBox>("图片框2")),
      video_area_(form_->Get<gui::Label>("标签1")),
      credit_(form_->Get<gui::Label>("提示标签")),
      player_(options_.movie_control) {}

VideoWindow::~VideoWindow() {
  if (menu_) ReleaseSkinMenu(menu_, true);
  // The player's windows go with the window.
  form_.reset();
}

void VideoWindow::Dress() {
  const HWND window = form_->Hwnd();
  // The options hold only this image's address, so it must live until ApplyWindowSkin has run.
  skin::core::NineGridImage nine_grid;
  skin::core::ResetNineGridImage(nine_grid);
  skin::core::WindowSkinOptions o;
  o.caption_height = 0;
  o.framed = false;
  o.resizable = false;
  o.help_button = false;
  o.main_menu_button = false;
  o.show_caption = false;
  o.tint_below_caption = false;
  o.background = program_.ResourcePicture("tv00.jpg");
  o.background_mode = skin::core::BackgroundMode::kStretched;
  o.no_close_button = true;
  o.button_picture = &nine_grid;
  skin::core::ApplyWindowSkin(window, o);

  const int sw = GetSystemMetrics(SM_CXSCREEN);
  const int sh = GetSystemMetrics(SM_CYSCREEN);
  // Leaves one pixel free on each side: a 1920 by 1080 screen gives 1918 by 1078. The credit and
  // the button panel are placed from the form's size, so this comes before them.
  form_->Move(1, 1, sw - 2, sh - 2);
  credit_.Move(form_->Width() - credit_.Width() - 9, 9, credit_.Width(), credit_.Height());
  // Kept as edges for the return from the enlarged view. On a 1920 by 1080 screen this is {48, 52,
  // 1878, 974}.
  normal_area_ = {48, 52, 48 + sw - 90, 52 + sh - 158};
  Place(video_area_, normal_area_);
  Place(cover_, normal_area_);
  // Has to follow the placing of the video area, whose size the player takes.
  CreatePlayer();
  cover_.SetPicture(program_.ResourcePicture("tv.gif"));
  // The cover lies over the player's area until a movie is chosen.
  if (const HWND cover = cover_.Hwnd()) SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  skin::core::AttachSkinToContainerOnce(panel_, {.owns_background = true, .background_color = 0, .alpha = 0});
  const std::string_view lens = res::EmbeddedPicture(res::kVideoLens);
  const std::string_view lens_lit = res::EmbeddedPicture(res::kVideoLensLit);
  SkinPictureButton(programmes_button_, lens, lens_lit, "节目菜单");
  SkinPictureButton(full_screen_, lens, lens_lit, "全屏显示");
  SkinPictureButton(close_, res::EmbeddedPicture(res::kVideoPower), res::EmbeddedPicture(res::kVideoPowerLit),
                    "退出视频");
  // Keeps the panel 5 pixels from the right edge and 13 from the bottom, whatever the screen's
  // size.
  panel_.Move(form_->Width() - panel_.Width() - 5, form_->Height() - panel_.Height() - 13, panel_.Width(),
              panel_.Height());
  skin::core::SetSkinWindowCloseEffect(window, static_cast<int>(skin::core::CloseEffect::kShrinkToCentre));

  BuildProgrammeMenu();

  programmes_button_.On(gui::EventKind::Click, [this](gui::Event&) { OnProgrammesClicked(); });
  programmes_button_.On(gui::EventKind::RightClick, [this](gui::Event&) { OnProgrammesRightClicked(); });
  full_screen_.On(gui::EventKind::Click, [this](gui::Event&) { OnFullScreenClicked(); });
  // The close command is posted, not sent, so this click handler returns before the window begins
  // to close.
  close_.On(gui::EventKind::Click, [this](gui::Event&) { CloseWindowBySystemCommand(form_->Hwnd()); });
  // Covers a window closed by the user while this object lives on: with the number at 0,
  // ProgrammeMenu() answers 0 and the destructor skips its own release.
  form_->On(gui::EventKind::Destroying, [this](gui::Event&) {
    if (menu_) ReleaseSkinMenu(menu_, true);
    menu_ = 0;
  });
}

std::vector<std::string> VideoWindow::ListedMovies() const {
  // In the order the folder lists them; a name that GBK cannot hold could
  // not be opened by its text, and is left out.
  std::vector<std::string> names;
  // With an error code instead of exceptions, a folder that does not exist simply gives an empty
  // list.
  std::error_code ec;
  for (fs::directory_iterator it(program_.run_directory / fs::path(std::string(shell::kMovieFolder)), ec), end;
       !ec && it != end; it.increment(ec)) {
    // A failed check leaves an error in ec, but the increment runs before the loop tests ec again
    // and resets it, so one unreadable entry does not end the listing.
    if (!it->is_regular_file(ec)) continue;
    const std::wstring wide = it->path().filename().wstring();
    const std::string name = win32::Narrow(wide);
    if (win32::Wide(name) != wide) continue;
    names.push_back(name);
  }
  return names;
}

// Runs once per window, from Dress, so movies added to the folder later appear only in a newly
// opened window.
void VideoWindow::BuildProgrammeMenu() {
  bool daily_exists = false;
  if (const std::optional<std::string> daily = shell::DailyMovieFileName(program_.last_issue_number)) {
    std::error_code ec;
    daily_exists = fs::is_regular_file(
        program_.run_directory / fs::path(std::string(shell::kDailyMovieFolder)) / fs::path(win32::Wide(*daily)), ec);
  }
  programmes_ = shell::ProgrammeMenu(ListedMovies(), program_.last_issue_number, daily_exists);
  menu_ = CreateSkinPopupMenu();
  if (!menu_) return;
  // Separators are added as items too: the menu's positions must run parallel to programmes_,
  // since PlayProgramme finds its entry by position alone.
  for (const shell::Programme& p : programmes_) {
    AddSkinMenuItem(menu_, p.text, {.separator = p.kind == shell::ProgrammeKind::kSeparator});
  }
  SetSkinMenuHandler(menu_, [this](int position) { PlayProgramme(position); });
}

// Called by Dress, and again by PlayProgramme after a right click destroyed the player. It takes
// the label's present size, so a player made anew in the enlarged view fills that view. A failure
// is not reported here; callers ask IsValid().
void VideoWindow::CreatePlayer() {
  const HWND area = video_area_.Hwnd();
  if (!area) return;
  if (player_.Create(area, 0, 0, video_area_.Width(), video_area_.Height())) player_.ScaleMode(2);
}

void VideoWindow::OnProgrammesClicked() {
  // The panel's place in the window, taken as a place on the screen (the
  // window stands at 1, 1).
  PopUpSkinMenu(menu_, form_->Hwnd(), panel_.Left(), panel_.Top());
}

void VideoWindow::OnProgrammesRightClicked() {
  cover_.SetVisible(true);
  player_.Destroy();
}

void VideoWindow::OnFullScreenClicked() {
  ++g_full_screen_clicks;
  const RECT whole{form_->Left(), form_->Top(), form_->Left() + form_->Width(), form_->Top() + form_->Height()};
  const RECT& area = g_full_screen_clicks % 2 == 1 ? whole : normal_area_;
  // The cover moves along even while hidden, so that it lies over the right area when a right
  // click shows it again.
  Place(cover_, area);
  Place(video_area_, area);
  // The player does not follow the label by itself; its size is read from the label, which must
  // have been placed first.
  player_.Height(video_area_.Height());
  player_.Width(video_area_.Width());
}

void VideoWindow::PlayProgramme(int position) {
  // Positions count from 1, so position 1 is programmes_[0]; 0 and anything past the end are
  // ignored.
  if (position < 1 || position > static_cast<int>(programmes_.size())) return;
  const shell::Programme& programme = programmes_[static_cast<std::size_t>(position - 1)];
  if (programme.kind == shell::ProgrammeKind::kSeparator) return;
  cover_.SetVisible(false);
  if (!player_.IsValid()) CreatePlayer();
  const std::optional<shell::MovieFile> file = shell::MovieFileOf(programme);
  if (!file) return;
  if (!player_.IsValid()) {
    // Without a movie control nothing plays; the user hears it once.
    if (!told_no_player_) {
      // Set before the box appears, so another choice made meanwhile cannot raise a second one.
      // The flag belongs to the window, and a new window tells it again.
      told_no_player_ = true;
      ShowNoticeBox(form_.get(), "", kNoPlayerNotice, "");
    }
    return;
  }
  // The file name is GBK text and is widened explicitly; a path made from the narrow text would be
  // read in the system's code page.
  const fs::path path = program_.run_directory / fs::path(std::string(file->folder)) / fs::path(win32::Wide(file->file));
  player_.LoadMovie(win32::Narrow(path.wstring()), false, true);
}

}  // namespace app
