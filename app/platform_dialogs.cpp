/*
 * Shows the program's messages. Each one goes through Show, which hands it to the sink when one is
 * set, and otherwise opens a modal box centred on the screen with a single OK button. The sink is
 * a function-local static, so SetMessageSink replaces it for the whole program and returns the
 * previous one so it can be put back. RunHandler turns an exception escaping a handler into an
 * error box, except SilentAbort, which ends the handler without a message.
 */
#include "app/platform_dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "common/error_text.h"

namespace otvod4::app {
namespace {

// Built on first use, so setting a sink needs no earlier setup.
MessageSink& Sink() {
  static MessageSink sink;
  return sink;
}

// QMessageBox centres itself on its parent; the program's boxes stand in the
// middle of the screen instead.
class ScreenCentredBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore, and leave the box where it
    // is. Only the program's own show moves it. The frame geometry includes the decorations, so
    // the whole window is centred.
    if (event->spontaneous()) return;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
};

void Show(ShownMessage::Kind kind, const QString& text) {
  const ShownMessage shown{kind, ApplicationTitle(), text};
  if (Sink()) {
    Sink()(shown);
    return;
  }
  // Only errors get the critical icon. The text is plain, so a message is never read as markup.
  ScreenCentredBox box(kind == ShownMessage::Kind::kError ? QMessageBox::Critical : QMessageBox::NoIcon,
                       shown.caption, shown.text, QMessageBox::NoButton, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  // The same OK button is both the default and the escape button, so Enter and Esc both close the
  // box.
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace

// Cuts the name at its first dot, then keeps the first letter and lowers the rest. For example,
// "C:/bin/PROGRAM.EXE" gives "Program", and "a.b.exe" gives "a". A one-letter name is returned
// unchanged.
QString ApplicationTitleFor(const QString& program_path) {
  QString name = QFileInfo(program_path).fileName();
  const qsizetype point = name.indexOf(QLatin1Char('.'));
  if (point >= 0) name.truncate(point);
  if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
  return name;
}

QString ApplicationTitle() { return ApplicationTitleFor(QCoreApplication::applicationFilePath()); }

QString DisplayText(std::string_view text) {
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // The messages join their lines with '\r' (as ShowWriteFailures does), and each '\r' becomes a
  // line break here.
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

void ShowMessage(std::string_view text) { Show(ShownMessage::Kind::kPlain, DisplayText(text)); }

void ShowWriteFailures(const std::vector<FileWriteError>& failures) {
  // An empty list shows no box at all.
  if (failures.empty()) return;
  std::string text;
  for (const FileWriteError& failure : failures) {
    if (!text.empty()) text += '\r';
    text += FileWriteFailedMessage(failure);
  }
  ShowMessage(text);
}

void ShowErrorBox(std::string_view message) {
  Show(ShownMessage::Kind::kError, DisplayText(ErrorBoxText(message)));
}

// SilentAbort is swallowed with no message. Anything not derived from std::exception is not caught
// here.
void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const SilentAbort&) {
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  }
}

// The previous sink is returned so the caller can restore it after a temporary one.
MessageSink SetMessageSink(MessageSink sink) {
  MessageSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

}  // namespace otvod4::app
