#pragma once
// The sheet plan made off the user-interface thread.  One run is current:
// Start cancels the run before it (whose result is then never told) and
// begins another on a thread of its own; its progress comes as Progress
// and its end as Finished, both on the planner's thread.  Cancel asks the
// current run to stop: it ends with the refusal "раскрой отменен".  Stop
// forgets it.  The destructor cancels every run still going and waits for
// its thread, so nothing outlives the planner.
#include <QObject>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/refusal.h"
#include "layout/sheet_plan.h"

class QThread;

namespace otvod4::app {

class SheetPlanner : public QObject {
  Q_OBJECT

 public:
  explicit SheetPlanner(QObject* parent = nullptr);
  ~SheetPlanner() override;

  void Start(std::vector<JobElbow> job, const SheetOptions& options);
  void Cancel();
  void Stop();
  bool Running() const { return current_ != nullptr; }
  // The threads not yet ended, current or cancelled.
  std::size_t Threads() const { return runs_.size(); }

  // What the last finished current run made, taken once; emptied by
  // Start and Stop.
  std::optional<OrRefusal<SheetPlan>> TakeResult() { return std::exchange(result_, std::nullopt); }

 signals:
  void Progress(int placed, int total);
  void Finished();

 private:
  struct Run;
  void Ended(const std::shared_ptr<Run>& run);

  std::vector<std::shared_ptr<Run>> runs_;
  std::shared_ptr<Run> current_;
  std::optional<OrRefusal<SheetPlan>> result_;
};

}  // namespace otvod4::app
