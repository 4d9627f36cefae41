#include "app/qt/Components.h"

#include <QPixmap>
#include <QSignalBlocker>
#include <QStringList>

namespace brask::app::qt {

namespace {

// A text block per line costs the document about 10 us, too much for reports of ten thousand
// lines. Lines are therefore grouped into blocks, kept apart inside a block by the line
// separator, which the memo draws as a line break and gives back as LF.
constexpr size_t kLinesPerBlock = 32;

}  // namespace

QString ToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::u16string FromQString(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<size_t>(text.size()));
}

std::u16string QtEditBox::Text() const {
  return FromQString(edit_.text());
}

void QtEditBox::SetVisible(bool visible) {
  // Hidden, the page's layout gives neither of them room.
  caption_.setVisible(visible);
  edit_.setVisible(visible);
}

void QtEditBox::SetText(std::u16string_view text) {
  edit_.setText(ToQString(text));
}

void QtMemo::Clear() {
  memo_.clear();
  empty_ = true;
}

void QtMemo::SetText(std::u16string_view line) {
  memo_.setPlainText(ToQString(line));
  empty_ = line.empty();
}

void QtMemo::AddLines(const std::vector<std::u16string>& lines) {
  if (lines.empty()) return;
  size_t length = lines.size();
  for (const auto& line : lines) length += line.size();
  QString text;
  text.reserve(static_cast<qsizetype>(length));
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text.append(i % kLinesPerBlock == 0 ? QChar(u'\n') : QChar(QChar::LineSeparator));
    text.append(reinterpret_cast<const QChar*>(lines[i].data()),
                static_cast<qsizetype>(lines[i].size()));
  }
  if (empty_) {
    memo_.setPlainText(text);  // one rebuild of the document for the whole report
  } else {
    memo_.appendPlainText(text);
  }
  empty_ = false;
  // The technician reads the report from its first line.
  memo_.moveCursor(QTextCursor::Start);
  memo_.ensureCursorVisible();
}

std::vector<std::u16string> QtMemo::Lines() const {
  std::vector<std::u16string> lines;
  if (empty_) return lines;
  const QStringList parts = memo_.toPlainText().split(QLatin1Char('\n'));
  lines.reserve(static_cast<size_t>(parts.size()));
  for (const QString& part : parts) lines.push_back(FromQString(part));
  return lines;
}

void QtPageControl::SetActivePageIndex(int index) {
  // A page set by the program is no page change by the user.
  const QSignalBlocker quiet(&tabs_);
  tabs_.setCurrentIndex(index);
}

app::Image::Size QtImage::PictureSize() const {
  const QPixmap picture = label_.pixmap();
  return {picture.width(), picture.height()};
}

}  // namespace brask::app::qt
