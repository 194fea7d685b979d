#include "app/pdf_progress.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QProgressDialog>
#include <atomic>
#include <exception>
#include <thread>

#include "app/platform_dialogs.h"
#include "export/pdf_loader.h"

namespace otvod4::app {
namespace {

PageWatch& Watch() {
  static PageWatch watch;
  return watch;
}

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

PageWatch SetPageWatch(PageWatch watch) {
  PageWatch previous = std::move(Watch());
  Watch() = std::move(watch);
  return previous;
}

namespace {

// The box: in front of `parent` at once (while it is up, the window behind
// takes no clicks that could change what is being written), closed only by
// the caller; «Отмена» sets `cancel`.
void SetUpBox(QProgressDialog& box, std::atomic<bool>& cancel) {
  box.setObjectName(QStringLiteral("ProgressPdf"));
  box.setWindowTitle(ApplicationTitle());
  box.setWindowModality(Qt::WindowModal);
  box.setAutoClose(false);
  box.setAutoReset(false);
  box.setMinimumDuration(0);
  QObject::connect(&box, &QProgressDialog::canceled, &box, [&cancel, &box] {
    cancel = true;
    box.setLabelText(Text("Отмена…"));
  });
  box.show();
}

}  // namespace

void RunWithProgress(QWidget* parent, const QString& label, const ProgressWork& work) {
  QProgressDialog box(label, Text("Отмена"), 0, 0, parent);
  std::atomic<bool> cancel{false};
  SetUpBox(box, cancel);

  // The worker only posts to the box; what it posts after the box is gone
  // is dropped with it.
  const PageWatch watch = Watch();
  PdfExtras extras;
  extras.cancel = &cancel;
  extras.progress = [&](int page, int pages) {
    if (watch && !watch(page, pages)) cancel = true;
    QMetaObject::invokeMethod(
        &box,
        [&box, page, pages] {
          if (box.wasCanceled()) return;
          box.setMaximum(pages);
          box.setValue(page);
          box.setLabelText(Text("Записано листов: ") + QString::number(page) + Text(" из ") +
                           QString::number(pages));
        },
        Qt::QueuedConnection);
  };
  const std::function<void(const QString&)> stage = [&box](const QString& text) {
    QMetaObject::invokeMethod(
        &box,
        [&box, text] {
          box.setRange(0, 0);
          box.setLabelText(text);
        },
        Qt::QueuedConnection);
  };

  QEventLoop loop;
  std::exception_ptr thrown;
  std::thread worker([&] {
    try {
      work(extras, stage);
    } catch (...) {
      thrown = std::current_exception();
    }
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  if (thrown) std::rethrow_exception(thrown);
}

std::optional<FileWriteError> WritePdfWithProgress(QWidget* parent, const std::string& path,
                                                   const ElbowModel& input, const Tiling& plan) {
  std::optional<FileWriteError> failure;
  RunWithProgress(parent, Text("Запись PDF…"), [&](const PdfExtras& extras, const auto&) {
    failure = WritePdfWithModule(path, input, plan, extras);
  });
  return failure;
}

}  // namespace otvod4::app
