// The background builder: the timer tick that starts one worker per table,
// the worker's routine and the accelerator check box.
#include "stats/driver/table_driver.hpp"

namespace stats {

int BackgroundBuildLimit(Edition edition) { return edition == Edition::kTavrin ? 41 : 28; }

int BuilderProgressMaximum(Edition edition) { return edition == Edition::kTavrin ? 40 : 28; }

void TableDriver::OnTableTimerTick() {
  const Edition edition = settings_.edition;
  if (progress_) progress_->SetMaximum(BuilderProgressMaximum(edition));
  // Tavrin builds only while 加速器 is checked.
  const bool wanted = edition != Edition::kTavrin || AcceleratorChecked();
  if (!wanted || worker_.StopRequested() || TableBuildStage() > BackgroundBuildLimit(edition)) {
    worker_.SetTimerPeriod(0);
    SetTableBuildStage(0);
    return;
  }
  // Still busy, or the UI holds the data: the next tick tries again.
  if (GetWorkerThreadState() == ThreadState::kRunning || worker_.Paused()) return;
  if (TableBuildStage() == 0) SetTableBuildStage(1);
  const int number = TableBuildStage();
  // The worker's build switches the timer off at once and re-arms it when
  // it is done, so at most one table is in work. When no thread can be
  // created the timer keeps its period and the next tick tries again.
  worker_.StartTableWorker([this, number] { TableWorkerThreadEntry(number); });
}

void TableDriver::TableWorkerThreadEntry(int number) {
  BuildOptions options;
  options.pass_over_without_routines = true;
  BuildStatisticsTable(number, options);
}

bool TableDriver::OnTableAcceleratorClicked(bool checked) {
  if (RefuseQuickRepeat()) {
    // Too soon after a table was shown: the click is taken back.
    return !checked;
  }
  SetAcceleratorChecked(checked);
  if (checked) {
    worker_.SetTimerPeriod(kAcceleratorPeriodMilliseconds);
    if (progress_) progress_->SetVisible(true);
  } else {
    StopTableWorker();
    if (progress_) progress_->SetVisible(false);
  }
  SetTableBuildStage(0);
  return checked;
}

}  // namespace stats
