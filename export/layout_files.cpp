#include "export/layout_files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "export/pdf_loader.h"
#include "export/svg_writer.h"

namespace otvod4 {

std::vector<LayoutFile> LayoutFilesOf(const std::string& stem, const LayoutFormats& formats,
                                      const LayoutSources& sources) {
  std::vector<LayoutFile> files;
  const bool pdf = formats.pdf && sources.input && sources.tiles;
  if (sources.sheets) {
    for (std::size_t i = 0; i < sources.sheets->sheets.size(); ++i) {
      const std::string name = stem + "-sheet" + std::to_string(i + 1);
      if (formats.dxf) files.push_back({LayoutFileKind::kSheetDxf, i, name + ".dxf"});
      if (formats.svg) files.push_back({LayoutFileKind::kSheetSvg, i, name + ".svg"});
    }
    if (pdf) files.push_back({LayoutFileKind::kPdf, 0, stem + ".pdf"});
    return files;
  }
  if (formats.dxf && sources.input) files.push_back({LayoutFileKind::kDxf, 0, stem + ".dxf"});
  if (pdf) files.push_back({LayoutFileKind::kPdf, 0, stem + ".pdf"});
  if (formats.svg && sources.input) files.push_back({LayoutFileKind::kSvg, 0, stem + ".svg"});
  return files;
}

namespace {

// The bytes of one file, or why it cannot be made.
OrRefusal<std::string> BytesOf(const LayoutFile& file, const LayoutSources& sources, const PdfExtras& pdf) {
  switch (file.kind) {
    case LayoutFileKind::kDxf:
      return DxfText(*sources.input, sources.labels);
    case LayoutFileKind::kPdf: {
      // With a sheet plan the PDF's cutting-plan pages come first.
      PdfExtras extras = pdf;
      extras.sheets = sources.sheets;
      return PdfBytesWithModule(*sources.input, *sources.tiles, extras);
    }
    case LayoutFileKind::kSvg:
      if (!sources.svg_title.empty())
        return SvgText(sources.input->layout, sources.svg_title, sources.labels);
      return SvgText(*sources.input, sources.labels);
    case LayoutFileKind::kSheetDxf:
      return DxfSheetText(*sources.sheets, file.sheet, sources.labels);
    case LayoutFileKind::kSheetSvg:
      return SvgSheetText(*sources.sheets, file.sheet, sources.labels);
  }
  return Refusal{"неизвестный вид файла"};
}

// The number of a sheet file's name, "-sheetK.dxf" or "-sheetK.svg" after
// the stem's own name, written as LayoutFilesOf writes it (no leading
// zero); nothing for any other name.
std::optional<std::size_t> SheetNumberOf(std::string_view name, std::string_view base) {
  const std::string_view mark = "-sheet";
  if (name.size() < base.size() + mark.size() || name.substr(0, base.size()) != base) return std::nullopt;
  name.remove_prefix(base.size());
  if (name.substr(0, mark.size()) != mark) return std::nullopt;
  name.remove_prefix(mark.size());
  const std::size_t digits = name.find_first_not_of("0123456789");
  constexpr std::size_t kMaxDigits = 9;
  if (digits == 0 || digits == std::string_view::npos || digits > kMaxDigits || name[0] == '0')
    return std::nullopt;
  const std::string_view end = name.substr(digits);
  if (end != ".dxf" && end != ".svg") return std::nullopt;
  return std::stoul(std::string(name.substr(0, digits)));
}

// Every file is written beside its name first; only when all of them are
// complete do they replace the old ones.  The first failure, if any, stops
// the staging; the files staged so far are then dropped.
std::optional<FileWriteError> StageAll(const std::vector<LayoutFile>& files, const LayoutSources& sources,
                                       const PdfExtras& pdf, std::vector<StagedFile>& staged) {
  std::optional<FileWriteError> failure;
  for (const LayoutFile& file : files) {
    staged.emplace_back(file.path);
    OrRefusal<std::string> bytes = BytesOf(file, sources, pdf);
    if (const Refusal* refused = RefusalOf(bytes)) {
      failure = FileWriteError{file.path, refused->message};
    } else {
      failure = staged.back().Stage(std::get<std::string>(bytes));
    }
    if (failure) break;
  }
  if (failure) staged.clear();
  return failure;
}

// The set after `failure` stopped its staging: every old file stays as it
// was, and the failed file names itself as the reason the others were not
// written either.
std::vector<WrittenFile> NoneWritten(const std::vector<LayoutFile>& files, const FileWriteError& failure) {
  std::vector<WrittenFile> written;
  for (const LayoutFile& file : files) {
    if (file.path == failure.path) {
      written.push_back({file.path, failure});
    } else {
      written.push_back(
          {file.path, FileWriteError{file.path, "не записан, так как не записан файл " + failure.path +
                                                    "; прежние файлы не изменены"}});
    }
  }
  return written;
}

}  // namespace

std::vector<std::string> StaleLayoutFiles(const std::string& stem, const LayoutSources& sources) {
  std::vector<std::string> stale;
  if (!sources.sheets) return stale;
  const std::size_t count = sources.sheets->sheets.size();
  const auto slash = stem.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : stem.substr(0, slash + 1);
  const std::string base = stem.substr(folder.size());
  std::error_code error;
  std::vector<std::pair<std::size_t, std::string>> found;
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    const auto number = SheetNumberOf(name, base);
    std::error_code ignored;
    if (number && *number > count &&
        it->symlink_status(ignored).type() == std::filesystem::file_type::regular)
      found.emplace_back(*number, name);
  }
  std::sort(found.begin(), found.end());
  for (const auto& [number, name] : found) stale.push_back(folder + name);
  return stale;
}

std::vector<WrittenFile> WriteLayoutFileSet(const std::vector<LayoutFile>& files,
                                            const LayoutSources& sources, const PdfExtras& pdf,
                                            const std::vector<std::string>& stale,
                                            std::vector<std::string>* removed) {
  std::vector<StagedFile> staged;
  staged.reserve(files.size());
  if (const auto failure = StageAll(files, sources, pdf, staged)) return NoneWritten(files, *failure);
  std::vector<WrittenFile> written;
  bool committed = true;
  for (StagedFile& file : staged) {
    const auto error = committed ? file.Commit() : std::optional<FileWriteError>{};
    committed = committed && !error;
    written.push_back({file.path(), committed ? std::nullopt : error});
    if (!committed && !error) written.back().error = FileWriteError{file.path(), "не записан"};
  }
  if (!committed) return written;
  // The old set's sheets beyond the new count go only once the new set is
  // wholly in place.
  for (const std::string& path : stale) {
    if (::unlink(path.c_str()) == 0) {
      if (removed) removed->push_back(path);
    } else {
      written.push_back(
          {path, FileWriteError{path, "устаревший файл не удален: " + WriteFailureReason(errno)}});
    }
  }
  return written;
}

JobElbow JobElbowOf(const ElbowModel& input, int quantity) {
  JobElbow e;
  e.stem = LayoutFileName(input, "");
  e.params = input.params;
  e.results = input.results;
  e.shape = input.layout.shape;
  e.quantity = quantity;
  return e;
}

}  // namespace otvod4
