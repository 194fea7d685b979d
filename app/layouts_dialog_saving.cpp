// The layouts dialog's files and prints: where they go, the question
// before one is replaced, writing them (a PDF under a progress box),
// opening the PDF and printing the template.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "app/file_opener.h"
#include "app/layouts_dialog.h"
#include "app/layouts_dialog_parts.h"
#include "app/pdf_progress.h"
#include "app/platform_dialogs.h"
#include "app/print_job.h"
#include "app/written_list.h"
#include "common/atomic_file.h"

namespace otvod4::app {

using namespace layouts_dialog_parts;

namespace {

// The one replace question shared by every dialog, made on first use; while it holds no callable,
// AskReplace asks with its own message box instead.
ReplaceQuestion& Question() {
  static ReplaceQuestion question;
  return question;
}

// The cursor says "busy" while the files are written.
struct BusyCursor {
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

// Swaps in a new question and hands back the one it replaces, so a caller can put the earlier one
// back afterwards; passing an empty question brings back the message box.
ReplaceQuestion SetReplaceQuestion(ReplaceQuestion question) {
  ReplaceQuestion previous = std::move(Question());
  Question() = std::move(question);
  return previous;
}

// The extension is appended to the stem exactly as given, with no separator added.
QString LayoutsDialog::TargetPath(const char* extension) const { return TargetStem() + Text(extension); }

// The name comes from the reducer's stem when there is one, else from the computed input, else
// from the request's four fields alone. An empty folder field means the current directory, and a
// relative folder is resolved against it; cleanPath then folds away "." and ".." parts.
QString LayoutsDialog::TargetStem() const {
  // A sheet job's files are named as its elbow is (JobElbowOf).
  const std::string name = cone_    ? cone_->stem
                           : input_ ? LayoutFileName(*input_, "")
                                    : ExportFileName(request_.d, request_.rsr, request_.s, request_.beta, "");
  // Native separators are turned into forward slashes, so a folder typed with backslashes still
  // reaches QDir in the form it expects.
  const QString folder = QDir::fromNativeSeparators(EditFolder->text());
  return QDir::cleanPath(QDir(folder.isEmpty() ? QStringLiteral(".") : folder).absoluteFilePath(Text(name)));
}

// The sources point into the dialog's own optionals, so they hold only while those members stay
// unchanged. A sheet plan is passed only when the sheets view is chosen and a plan exists;
// otherwise the writer gets null for it.
LayoutSources LayoutsDialog::Sources() const {
  LayoutSources sources;
  sources.input = input_ ? &*input_ : nullptr;
  sources.tiles = tiling_ ? &*tiling_ : nullptr;
  sources.sheets = SheetsChosen() && sheet_plan_ ? &*sheet_plan_ : nullptr;
  if (cone_) sources.svg_title = cone_->title;
  return sources;
}

// The stem goes through QFile::encodeName, so the writer receives the file name as the bytes of
// the local file-name encoding.
std::vector<LayoutFile> LayoutsDialog::FilesOf(const LayoutFormats& formats) const {
  return LayoutFilesOf(QFile::encodeName(TargetStem()).toStdString(), formats, Sources());
}

std::vector<WrittenFile> LayoutsDialog::WriteFiles(const std::vector<LayoutFile>& files,
                                                   std::vector<std::string>& removed) {
  // Stale files are found before anything is written, from the same stem and sources, so files an
  // earlier, larger plan left under this stem are removed together with the new set.
  const auto stale = StaleLayoutFiles(QFile::encodeName(TargetStem()).toStdString(), Sources());
  const bool pdf = std::any_of(files.begin(), files.end(),
                               [](const LayoutFile& file) { return file.kind == LayoutFileKind::kPdf; });
  // Without a PDF the set is written on this thread; the busy cursor is restored when `busy`
  // leaves scope, even if writing throws.
  if (!pdf) {
    BusyCursor busy;
    return WriteLayoutFileSet(files, Sources(), {}, stale, &removed);
  }
  // A PDF may run to hundreds of pages: the set is written off the
  // user-interface thread under a progress box that can cancel it.
  std::vector<WrittenFile> written;
  // The lambda fills `written` and `removed` through references, so both must outlive the run. The
  // reducer's cover is added to whatever extras the progress run supplies; the lambda ignores its
  // second argument.
  RunWithProgress(this, Text("Запись PDF…"), [&](const PdfExtras& extras, const auto&) {
    PdfExtras with_cover = extras;
    if (cone_) with_cover.cover = cone_->cover;
    written = WriteLayoutFileSet(files, Sources(), with_cover, stale, &removed);
  });
  return written;
}

// Returns the paths that were actually written. Every early return gives an empty list: a piped
// request is handed to SavePipe, and nothing is written without input.
std::vector<QString> LayoutsDialog::Save(const std::vector<Format>& formats) {
  if (FromPipe()) return SavePipe(formats);
  std::vector<QString> written;
  if (!input_) return written;
  LayoutFormats asked;
  // Each requested format sets its flag; any format other than DXF, PDF or SVG sets the solid's
  // flag. A repeated format just sets the same flag again.
  for (Format format : formats) {
    (format == Format::kDxf   ? asked.dxf
     : format == Format::kPdf ? asked.pdf
     : format == Format::kSvg ? asked.svg
                              : asked.stl) = true;
  }
  // The sheets' files wait for the plan; the solid does not need it.
  const bool flat = asked.dxf || asked.pdf || asked.svg;
  // With the sheets view chosen but no plan yet, the flat files are not written at all; the call
  // returns empty without a message.
  if (flat && SheetsChosen() && !sheet_plan_) return written;
  // The PDF is made from the tiling, so without one nothing is written.
  if (asked.pdf && !tiling_) return written;
  // Declining the replacement, or cancelling the folder chooser, also ends the save with nothing
  // written.
  if (!MayReplace(asked)) return written;
  std::vector<FileWriteError> failures;
  QStringList lines;
  std::vector<std::string> removed;
  {
    // Failures are gathered so that ShowWriteFailures reports them all together, while each path
    // still gets its own line in the list.
    for (const WrittenFile& file : WriteFiles(FilesOf(asked), removed)) {
      const QString path = QFile::decodeName(QByteArray::fromStdString(file.path));
      if (file.error) {
        failures.push_back(*file.error);
        lines << Text("Не записан: ") + QDir::toNativeSeparators(path);
      } else {
        written.push_back(path);
        lines << Text("Записан: ") + QDir::toNativeSeparators(path);
      }
    }
  }
  // Stale files removed during the write are listed after the files written.
  for (const std::string& path : removed)
    lines << Text("Удален устаревший: ") +
                 QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path)));
  // The list replaces whatever the previous save or print showed.
  LabelWritten->setText(lines.join(QLatin1Char('\n')));
  ShowWriteFailures(failures);
  return written;
}

// A set question answers without any interface. The heading is singular for exactly one file.
// Escape or closing the box counts as Отмена, since any button other than the first two yields
// kCancel.
ReplaceAnswer LayoutsDialog::AskReplace(const QStringList& existing) {
  if (Question()) return Question()(existing);
  QMessageBox box(QMessageBox::Question, ApplicationTitle(),
                  (existing.size() == 1 ? Text("Файл уже существует:\n") : Text("Файлы уже существуют:\n")) +
                      existing.join(QLatin1Char('\n')) + Text("\n\nЗаменить?"),
                  QMessageBox::NoButton, this);
  QPushButton* replace = box.addButton(Text("Заменить"), QMessageBox::AcceptRole);
  QPushButton* folder = box.addButton(Text("Другая папка…"), QMessageBox::ActionRole);
  box.addButton(Text("Отмена"), QMessageBox::RejectRole);
  box.exec();
  if (box.clickedButton() == replace) return ReplaceAnswer::kReplace;
  if (box.clickedButton() == folder) return ReplaceAnswer::kChooseFolder;
  return ReplaceAnswer::kCancel;
}

// Loops so that once another folder has been chosen, the same files are checked again in the new
// folder. Files the save would delete carry kStaleMark after their path. Returns true as soon as
// nothing would be replaced.
bool LayoutsDialog::MayReplace(const LayoutFormats& formats) {
  for (;;) {
    QStringList existing;
    for (const LayoutFile& file : FilesOf(formats)) {
      const QString path = QFile::decodeName(QByteArray::fromStdString(file.path));
      if (QFileInfo::exists(path)) existing << QDir::toNativeSeparators(path);
    }
    // An earlier plan's sheets beyond this one's go with the save.
    for (const std::string& stale :
         StaleLayoutFiles(QFile::encodeName(TargetStem()).toStdString(), Sources()))
      existing << QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(stale))) +
                      Text(kStaleMark);
    if (existing.isEmpty()) return true;
    const ReplaceAnswer answer = AskReplace(existing);
    if (answer != ReplaceAnswer::kChooseFolder) return answer == ReplaceAnswer::kReplace;
    const QString before = EditFolder->text();
    ChooseFolder();
    // The loop also ends with false when the same folder is chosen again, since the text does not
    // change.
    if (EditFolder->text() == before) return false;  // the chooser was cancelled
  }
}

// One format each; SaveAll leaves out the solid.
void LayoutsDialog::SaveDxf() { Save({Format::kDxf}); }
void LayoutsDialog::SavePdf() { Save({Format::kPdf}); }
void LayoutsDialog::SaveSvg() { Save({Format::kSvg}); }
void LayoutsDialog::Save3d() { Save({Format::kStl}); }
void LayoutsDialog::SaveAll() { Save({Format::kDxf, Format::kPdf, Format::kSvg}); }

// The PDF is saved first, with the usual replace question; if nothing was written, nothing is
// opened.
void LayoutsDialog::OpenPdf() {
  const std::vector<QString> written = Save({Format::kPdf});
  if (written.empty()) return;
  // Told when the opener ends, which may be after the dialog is gone.
  const QString shown = QDir::toNativeSeparators(written.front());
  // The callback captures the path by value and not `this`, so it stays valid after the dialog is
  // destroyed.
  OpenFile(written.front(), [shown](const QString& why_not) {
    if (!why_not.isEmpty())
      ShowMessage((Text("Не удалось открыть файл ") + shown + Text(":\r") + why_not).toStdString());
  });
}

// A cancelled print leaves the written-files label unchanged; any other refusal marks it «Не
// напечатано» and shows the refusal's message.
void LayoutsDialog::Print() {
  if (FromPipe()) {
    PrintPipe();
    return;
  }
  if (!input_) return;
  const OrRefusal<QString> printed = PrintTemplate(this, *input_, calibration_);
  const Refusal* refused = RefusalOf(printed);
  if (!refused) {
    LabelWritten->setText(std::get<QString>(printed));
  } else if (refused->kind != RefusalKind::kCancelled) {
    LabelWritten->setText(Text("Не напечатано"));
    ShowMessage(refused->message);
  }
}

// The chooser opens at the folder in the field; cancelling it returns an empty string, which
// leaves the field as it was.
void LayoutsDialog::ChooseFolder() {
  const QString chosen = QFileDialog::getExistingDirectory(this, Text("Папка для файлов раскроя"),
                                                           QDir::fromNativeSeparators(EditFolder->text()));
  if (!chosen.isEmpty()) EditFolder->setText(QDir::toNativeSeparators(chosen));
}

}  // namespace otvod4::app
