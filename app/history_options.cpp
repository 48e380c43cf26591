/*
 * Turns the ticks in a form's option boxes into the plain values the history code takes. The
 * constructor looks the controls up once and links two of them through click handlers; after that,
 * both readers query the live controls on each call, so no copy of the choices is kept here.
 */
#include "app/history_options.hpp"

namespace app {

namespace {

// A destroyed control reads as unticked, and the short circuit keeps Checked() from being asked of
// it.
bool Ticked(const gui::Checkable& box) { return box.Exists() && box.Checked(); }

// At most one of two boxes ticked: ticking one unticks the other.
void Exclusive(gui::CheckBox& box, gui::CheckBox& other) {
  box.On(gui::EventKind::Click, [&box, &other](gui::Event&) {
    // Acts only when the click leaves `box` ticked, so both may be unticked.
    if (box.Checked() && other.Exists()) other.SetChecked(false);
  });
}

}  // namespace

HistoryOptions::HistoryOptions(gui::Form& form)
    : merge_(form.Get<gui::CheckBox>("选择框12")),
      only_test_(form.Get<gui::CheckBox>("选择框20")),
      machine_1_(form.Get<gui::CheckBox>("选择框21")),
      machine_2_(form.Get<gui::CheckBox>("选择框22")),
      ball_1_(form.Get<gui::CheckBox>("选择框23")),
      ball_2_(form.Get<gui::CheckBox>("选择框24")),
      sources_{&form.Get<gui::RadioButton>("单选框16"), &form.Get<gui::RadioButton>("单选框17"),
               &form.Get<gui::RadioButton>("单选框18"), &form.Get<gui::RadioButton>("单选框19"),
               &form.Get<gui::RadioButton>("单选框20"), &form.Get<gui::RadioButton>("单选框21")},
      confirm_(form.Get<gui::Button>("按钮9")) {
  // Each call wires one direction only, hence the pair.
  Exclusive(merge_, only_test_);
  Exclusive(only_test_, merge_);
}

shell::HistoryOptions3d HistoryOptions::Options3d() const {
  return {.machine_1 = Ticked(machine_1_),
          .machine_2 = Ticked(machine_2_),
          .ball_1 = Ticked(ball_1_),
          .ball_2 = Ticked(ball_2_),
          .merge_test_numbers = Ticked(merge_),
          .test_numbers_only = Ticked(only_test_)};
}

shell::PickThreeSource HistoryOptions::PickThreeSource() const {
  // Parallel to sources_: index 3, 单选框19, gives k124. Reorder both together.
  static constexpr shell::PickThreeSource kSources[] = {shell::PickThreeSource::kKept, shell::PickThreeSource::kMiddle,
                                                        shell::PickThreeSource::kBack, shell::PickThreeSource::k124,
                                                        shell::PickThreeSource::k125,  shell::PickThreeSource::k235};
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    if (Ticked(*sources_[i])) return kSources[i];
  }
  // Reached when no button is ticked or none exists.
  return shell::PickThreeSource::kNone;
}

}  // namespace app
