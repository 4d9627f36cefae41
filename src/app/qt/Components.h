/*
 * Puts Qt widgets behind the form's toolkit-neutral interfaces, so the form logic reads and sets
 * controls without knowing Qt. The adapters refer to widgets they do not own, which must outlive
 * them, and text passes through ToQString and FromQString on its way in and out.
 */
#pragma once
// The component interfaces of the main form over Qt widgets.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/FormComponents.h"

namespace brask::app::qt {

QString ToQString(std::u16string_view text);
std::u16string FromQString(const QString& text);

class QtEditBox final : public app::EditBox {
 public:
  QtEditBox(QLineEdit& edit, QLabel& caption) : edit_(edit), caption_(caption) {}
  std::u16string Text() const override;
  void SetText(std::u16string_view text) override;
  void SetVisible(bool visible) override;

 private:
  QLineEdit& edit_;
  QLabel& caption_;
};

// AddLines joins lines into blocks of 32, so 70 lines become blocks of 32, 32 and 6; Lines splits
// the plain text at every LF and gets the 70 back.
class QtMemo final : public app::Memo {
 public:
  explicit QtMemo(QPlainTextEdit& memo) : memo_(memo) {}
  void Clear() override;
  void SetText(std::u16string_view line) override;
  void AddLines(const std::vector<std::u16string>& lines) override;
  std::vector<std::u16string> Lines() const override;

 private:
  QPlainTextEdit& memo_;
  // A document always holds one block; this tells "no lines" from "one empty line".
  bool empty_ = true;
};

class QtButton final : public app::Button {
 public:
  explicit QtButton(QPushButton& button) : button_(button) {}
  bool Enabled() const override { return button_.isEnabled(); }
  void SetEnabled(bool enabled) override { button_.setEnabled(enabled); }
  std::u16string Text() const override { return FromQString(button_.text()); }
  void SetText(std::u16string_view text) override { button_.setText(ToQString(text)); }

 private:
  QPushButton& button_;
};

class QtPageControl final : public app::PageControl {
 public:
  explicit QtPageControl(QTabWidget& tabs) : tabs_(tabs) {}
  int ActivePageIndex() const override { return tabs_.currentIndex(); }
  // Blocks the tab widget's signals during the change, so the handler tied to currentChanged does
  // not run.
  void SetActivePageIndex(int index) override;

 private:
  QTabWidget& tabs_;
};

class QtLabelCaption final : public app::Caption {
 public:
  explicit QtLabelCaption(QLabel& label) : label_(label) {}
  std::u16string Text() const override { return FromQString(label_.text()); }

 private:
  QLabel& label_;
};

class QtTabCaption final : public app::Caption {
 public:
  QtTabCaption(QTabWidget& tabs, QWidget& page) : tabs_(tabs), page_(page) {}
  // Looks the page up on each call, so the caption follows the page if tabs move.
  std::u16string Text() const override { return FromQString(tabs_.tabText(tabs_.indexOf(&page_))); }

 private:
  QTabWidget& tabs_;
  QWidget& page_;
};

class QtImage final : public app::Image {
 public:
  explicit QtImage(QLabel& label) : label_(label) {}
  // Gives 0 by 0 when the label has no pixmap.
  Size PictureSize() const override;

 private:
  QLabel& label_;
};

}  // namespace brask::app::qt
