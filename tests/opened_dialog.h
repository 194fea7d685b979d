#pragma once
// The layouts dialog as the window opens it, for the window tests: the
// execute the window runs for four field texts, and the dialog over it.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/layouts_dialog.h"
#include "calc/execute.h"
#include "requests.h"

namespace otvod4::testing {

struct Inputs {
  const char *d, *rsr, *s, *beta;
};

struct OpenedDialog {
  ExecuteRequest request;
  ElbowParams params;
  ExecuteOutcome outcome;
  std::unique_ptr<app::LayoutsDialog> dialog;  // none when the fields make no report
};

inline OpenedDialog OpenDialog(Inputs in, const QString& folder) {
  OpenedDialog opened;
  opened.request = Request(in.d, in.rsr, in.s, in.beta);
  opened.outcome = Execute(opened.request, opened.params);
  if (opened.outcome.kind == ExecuteOutcome::Kind::kReport) {
    opened.dialog =
        std::make_unique<app::LayoutsDialog>(opened.request, opened.params, opened.outcome, folder);
    opened.dialog->show();
  }
  return opened;
}

// Runs a program in `folder`; its exit code, or −1 when it did not run or
// did not end within `timeout_ms`.
inline int Run(const QString& program, const QStringList& arguments, const QString& folder,
               int timeout_ms = 180000) {
  QProcess process;
  process.setWorkingDirectory(folder);
  process.start(program, arguments);
  if (!process.waitForFinished(timeout_ms) || process.exitStatus() != QProcess::NormalExit) return -1;
  return process.exitCode();
}

}  // namespace otvod4::testing
