#pragma once
// Long PDF writes from the window: the work runs on a thread of its own
// while a progress box shows the pages drawn of all pages and offers
// «Отмена»; the window behind it keeps repainting.  A cancelled write
// leaves no file (the writer refuses it before anything is written).
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "common/atomic_file.h"
#include "export/export_input.h"
#include "export/pdf_template.h"
#include "export/tiling.h"

class QWidget;

namespace otvod4::app {

// Follows a long write: called on the writing thread after each page drawn,
// with the pages drawn and all pages; false stops the write as «Отмена»
// does.  Tests put their own in place; returns the one set before.
using PageWatch = std::function<bool(int page, int pages)>;
PageWatch SetPageWatch(PageWatch watch);

// What the work is told besides the extras for the writer: `stage` changes
// the box's text for a step that draws no pages (sending to the printer).
using ProgressWork =
    std::function<void(const PdfExtras& extras, const std::function<void(const QString&)>& stage)>;

// Runs `work` off the calling (user-interface) thread under a progress box
// in front of `parent` that says `label`; returns once it has finished.
void RunWithProgress(QWidget* parent, const QString& label, const ProgressWork& work);

// WritePdfWithModule under a progress box; a cancel is the failure
// "запись PDF отменена".
std::optional<FileWriteError> WritePdfWithProgress(QWidget* parent, const std::string& path,
                                                   const ElbowModel& input, const Tiling& plan);

}  // namespace otvod4::app
