#pragma once
// The sheet plan made off the user-interface thread, one run at a time.
// Start asks for a plan: a run still going is cancelled and the request
// waits for its thread to end, so however fast the options change there
// is never more than one planner thread, and only the latest request is
// told.  Its progress comes as Progress and its end as Finished, both on
// the planner's thread.  Cancel asks for the current request to stop: it
// ends with PlanCancelled() ("раскрой отменен", of the kind kCancelled).
// Stop forgets it.  The destructor cancels the run still going and waits
// for its thread, which heeds the cancel between any two pieces.
#include <QObject>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/refusal.h"
#include "layout/sheet_plan.h"

namespace otvod4::app {

class SheetPlanner : public QObject {
  Q_OBJECT

 public:
  explicit SheetPlanner(QObject* parent = nullptr);
  ~SheetPlanner() override;

  void Start(std::vector<JobElbow> job, const SheetOptions& options);
  void Cancel();
  void Stop();
  // A request is being planned or waits for the thread before it.
  bool Running() const { return wanted_ || pending_.has_value(); }
  // The planner's threads not yet ended: 0 or 1.
  std::size_t Threads() const { return run_ ? 1 : 0; }

  // What the last finished current run made, taken once; emptied by
  // Start and Stop.
  std::optional<OrRefusal<SheetPlan>> TakeResult() { return std::exchange(result_, std::nullopt); }

 signals:
  void Progress(int placed, int total);
  void Finished();

 private:
  struct Run;
  struct Request {
    std::vector<JobElbow> job;
    SheetOptions options;
  };
  void Launch(Request request);
  void Ended(int serial);

  std::unique_ptr<Run> run_;        // the one thread, current or cancelled
  bool wanted_ = false;             // run_ plans the current request
  std::optional<Request> pending_;  // the current request, waiting for run_ to end
  int serial_ = 0;                  // tells a run's late signals from a newer run's
  std::optional<OrRefusal<SheetPlan>> result_;
};

}  // namespace otvod4::app
