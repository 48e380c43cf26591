#pragma once
// The video window: the program's tutorial movies, listed in a skinned
// programme menu (the movie files of the run directory's "video" folder and
// the day's movie of "dayvideo") and played in the movie host. It fills
// the screen over its owner and is not modal. Three picture buttons at the
// bottom right open the menu (a right click stops the movie), switch the
// picture area to the whole window and back, and close the window. Where
// no movie control is registered (as under Wine) the window works all the
// same; choosing a movie then plays nothing and says so once.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/video_programmes.hpp"
#include "app/movie_host.hpp"
#include "app/program.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/form.hpp"

namespace app {

struct VideoWindowOptions {
  // The movie control the player hosts (a programmatic identifier or a
  // class id in braces).
  std::string movie_control = std::string(kFlashProgId);
};

class VideoWindow {
 public:
  // Makes and shows the window over `owner`; nullptr when it cannot be made.
  static std::unique_ptr<VideoWindow> Open(gui::Form* owner, const Program& program, VideoWindowOptions options = {});
  ~VideoWindow();
  VideoWindow(const VideoWindow&) = delete;
  VideoWindow& operator=(const VideoWindow&) = delete;

  gui::Form& Form() const { return *form_; }
  bool IsOpen() const { return form_->IsOpen(); }
  // The programme menu's number while the window is open, else 0.
  int ProgrammeMenu() const { return menu_; }
  const std::vector<shell::Programme>& Programmes() const { return programmes_; }
  FlashPlayerHost& Player() { return player_; }

  // The handlers (the tests call some of them directly).
  void OnProgrammesClicked();
  void OnProgrammesRightClicked();
  void OnFullScreenClicked();
  // The programme menu's command: the item at `position` plays.
  void PlayProgramme(int position);

 private:
  VideoWindow(std::unique_ptr<gui::Form> form, const Program& program, VideoWindowOptions options);
  void Dress();
  void BuildProgrammeMenu();
  void CreatePlayer();
  std::vector<std::string> ListedMovies() const;

  std::unique_ptr<gui::Form> form_;
  const Program& program_;
  VideoWindowOptions options_;
  gui::PictureBox& panel_;   // 图片框1: the buttons and their captions
  gui::Button& programmes_button_;  // 按钮1
  gui::Button& full_screen_;  // 按钮2
  gui::Button& close_;        // 按钮3
  gui::PictureBox& cover_;    // 图片框2: shown while no movie plays
  gui::Label& video_area_;    // 标签1: the player's host lies in it
  gui::Label& credit_;        // 提示标签
  RECT normal_area_{};        // the video area's place and size while not enlarged
  FlashPlayerHost player_;
  std::vector<shell::Programme> programmes_;
  int menu_ = 0;
  bool told_no_player_ = false;
};

}  // namespace app
