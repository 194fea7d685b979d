#pragma once
// Opening a written file in the desktop's viewer, with the reason told when
// nothing opens it.
//
// The desktop's opener is xdg-open (package xdg-utils).  It is run in the
// background and its exit status read when it ends: without a desktop it
// waits for the viewer to close, so it may end long after the file was
// shown, and a status of 0 then says nothing new.  Its failures are:
//   not on PATH, or cannot start  "не найдена программа xdg-open (пакет xdg-utils)"
//   exit 2                          "файл не найден"
//   exit 3                          "не установлена программа для просмотра файлов PDF …"
//   exit 4                          "программа просмотра не смогла открыть файл"
//   exit 5                          "нет прав на чтение файла"
//   any other, or a crash           "xdg-open завершилась с ошибкой (код N)"
#include <QString>
#include <functional>

namespace otvod4::app {

// Told once what came of the opening: an empty text when the file opened,
// or why not, in Russian.
using OpenOutcome = std::function<void(const QString& why_not)>;
// Opens `path` and tells `outcome`, at once or later.
using FileOpener = std::function<void(const QString& path, const OpenOutcome& outcome)>;

// Tests put their own opener in place of xdg-open; returns the one set
// before (empty: xdg-open).
FileOpener SetFileOpener(FileOpener opener);

// Opens `path` with the opener set, or xdg-open.
void OpenFile(const QString& path, const OpenOutcome& outcome);

// Why xdg-open gave up, from its exit status; empty for 0.
QString XdgOpenFailure(int exit_status);

}  // namespace otvod4::app
