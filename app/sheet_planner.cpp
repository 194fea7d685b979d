#include "app/sheet_planner.h"

#include <QThread>
#include <algorithm>

namespace otvod4::app {

struct SheetPlanner::Run {
  std::atomic<bool> cancel{false};
  std::optional<OrRefusal<SheetPlan>> result;  // set by the thread before it ends
  std::unique_ptr<QThread> thread;
};

SheetPlanner::SheetPlanner(QObject* parent) : QObject(parent) {}

SheetPlanner::~SheetPlanner() {
  for (const auto& run : runs_) run->cancel = true;
  for (const auto& run : runs_) run->thread->wait();
}

void SheetPlanner::Start(std::vector<JobElbow> job, const SheetOptions& options) {
  Stop();
  auto run = std::make_shared<Run>();
  Run* raw = run.get();
  // The thread touches only its run, its own copy of the job, and the
  // planner through queued calls, which die with the planner.
  run->thread.reset(QThread::create([this, raw, job = std::move(job), options] {
    PlanControl control;
    control.cancel = &raw->cancel;
    control.progress = [this, raw](int placed, int total) {
      if (raw->cancel) return;
      QMetaObject::invokeMethod(
          this,
          [this, raw, placed, total] {
            if (current_.get() == raw) emit Progress(placed, total);
          },
          Qt::QueuedConnection);
    };
    raw->result = PlanSheets(job, options, control);
  }));
  connect(
      run->thread.get(), &QThread::finished, this,
      [this, weak = std::weak_ptr<Run>(run)] {
        if (const auto ended = weak.lock()) Ended(ended);
      },
      Qt::QueuedConnection);
  runs_.push_back(run);
  current_ = run;
  run->thread->start(QThread::LowPriority);
}

void SheetPlanner::Cancel() {
  if (current_) current_->cancel = true;
}

void SheetPlanner::Stop() {
  if (current_) current_->cancel = true;
  current_.reset();
  result_.reset();
}

void SheetPlanner::Ended(const std::shared_ptr<Run>& run) {
  // Only a thread that has ended is let go; the finished signal comes just
  // before the thread returns.
  run->thread->wait();
  const bool current = current_ == run;
  if (current) {
    result_ = std::move(run->result);
    current_.reset();
  }
  runs_.erase(std::remove(runs_.begin(), runs_.end(), run), runs_.end());
  if (current) emit Finished();
}

}  // namespace otvod4::app
