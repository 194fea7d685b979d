#include "app/sheet_planner.h"

#include <QThread>

namespace otvod4::app {

struct SheetPlanner::Run {
  int serial = 0;
  std::atomic<bool> cancel{false};
  std::optional<OrRefusal<SheetPlan>> result;  // set by the thread before it ends
  std::unique_ptr<QThread> thread;
};

SheetPlanner::SheetPlanner(QObject* parent) : QObject(parent) {}

SheetPlanner::~SheetPlanner() {
  if (!run_) return;
  run_->cancel = true;
  run_->thread->wait();
}

void SheetPlanner::Start(std::vector<JobElbow> job, const SheetOptions& options) {
  result_.reset();
  Request request{std::move(job), options};
  if (run_) {
    // The thread ends at its next piece; the request replaces any other
    // that waited for it.
    run_->cancel = true;
    wanted_ = false;
    pending_ = std::move(request);
    return;
  }
  Launch(std::move(request));
}

void SheetPlanner::Launch(Request request) {
  run_ = std::make_unique<Run>();
  run_->serial = ++serial_;
  wanted_ = true;
  Run* raw = run_.get();
  const int serial = raw->serial;
  // The thread touches only its run, its own copy of the request, and the
  // planner through queued calls, which die with the planner; the
  // destructor waits for it.
  run_->thread.reset(QThread::create([this, raw, serial, request = std::move(request)] {
    PlanControl control;
    control.cancel = &raw->cancel;
    control.progress = [this, raw, serial](int placed, int total) {
      if (raw->cancel) return;
      QMetaObject::invokeMethod(
          this,
          [this, serial, placed, total] {
            if (wanted_ && run_ && run_->serial == serial) emit Progress(placed, total);
          },
          Qt::QueuedConnection);
    };
    raw->result = PlanSheets(request.job, request.options, control);
  }));
  connect(
      run_->thread.get(), &QThread::finished, this, [this, serial] { Ended(serial); }, Qt::QueuedConnection);
  run_->thread->start(QThread::LowPriority);
}

void SheetPlanner::Cancel() {
  if (pending_) {
    // Nothing was planned for it yet: it ends here.
    pending_.reset();
    result_ = PlanCancelled();
    emit Finished();
    return;
  }
  if (wanted_) run_->cancel = true;
}

void SheetPlanner::Stop() {
  if (run_) run_->cancel = true;
  wanted_ = false;
  pending_.reset();
  result_.reset();
}

void SheetPlanner::Ended(int serial) {
  if (!run_ || run_->serial != serial) return;
  // The finished signal comes just before the thread returns.
  run_->thread->wait();
  const std::unique_ptr<Run> ended = std::move(run_);
  const bool told = wanted_;
  wanted_ = false;
  if (pending_) {
    Request next = std::move(*pending_);
    pending_.reset();
    Launch(std::move(next));
    return;
  }
  if (!told) return;
  result_ = std::move(ended->result);
  emit Finished();
}

}  // namespace otvod4::app
