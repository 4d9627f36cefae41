#pragma once
// The few things the main form needs from a window toolkit. The Qt face and the Win32 face
// implement these over their own controls; the form logic (BraskSerwisKod) sees only these.
//
// Texts are UTF-16, as everything shown in the window.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brask::app {

// A one-line edit box.
class EditBox {
 public:
  virtual ~EditBox() = default;
  virtual std::u16string Text() const = 0;
  virtual void SetText(std::u16string_view text) = 0;
  // Shows or hides the box with the caption above it. Every box starts shown but EdDysk, which
  // shows only where the settings ask for the disk line.
  virtual void SetVisible(bool visible) = 0;
};

// A read-only multi-line memo. It is given lines, never text with line breaks in it: the report
// splits its text into lines before any memo sees it.
class Memo {
 public:
  virtual ~Memo() = default;
  virtual void Clear() = 0;
  // Replaces the whole text with one line (none when it is empty).
  virtual void SetText(std::u16string_view line) = 0;
  // Appends the lines, in order, at the end; an empty line is a line.
  virtual void AddLines(const std::vector<std::u16string>& lines) = 0;
  virtual std::vector<std::u16string> Lines() const = 0;
};

class Button {
 public:
  virtual ~Button() = default;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual std::u16string Text() const = 0;
  virtual void SetText(std::u16string_view text) = 0;
};

class PageControl {
 public:
  virtual ~PageControl() = default;
  virtual int ActivePageIndex() const = 0;
  // Setting the page from the program raises no change event.
  virtual void SetActivePageIndex(int index) = 0;
};

// A plain caption: a label, or the tab of a page.
class Caption {
 public:
  virtual ~Caption() = default;
  virtual std::u16string Text() const = 0;
};

class Image {
 public:
  virtual ~Image() = default;
  struct Size {
    int width = 0, height = 0;
  };
  // The picture's own size in pixels, whatever the display scale.
  virtual Size PictureSize() const = 0;
};

// The window itself: closing it ends the program; the error box is the toolkit's standard one.
class FormWindow {
 public:
  virtual ~FormWindow() = default;
  virtual void Close() = 0;
  // Shows the message and returns once the technician has dismissed it.
  virtual void ShowError(std::u16string_view message) = 0;
  // Writes one warning to standard error (the terminal, or the session's log): something the
  // program could not read, which shows nowhere in the window.
  virtual void ShowWarning(std::u16string_view message) = 0;
  // Runs `work` on a thread of its own while the window goes on answering, then `done` on the
  // window's thread. One at a time; a window that goes away first waits for the work to end
  // and drops `done`.
  virtual void RunInBackground(std::function<void()> work, std::function<void()> done) = 0;
  // From the background work, or any other worker: runs `task` on the window's thread soon
  // (before the work's `done`); dropped once the window is gone.
  virtual void RunOnWindowThread(std::function<void()> task) = 0;
};

// The controls the layout creates, by their names in the layout, and the window itself.
struct FormComponents {
  PageControl& AMenu;
  Caption& TabSheet1;
  Caption& TabSheet2;
  Button& BtnZapisz;
  EditBox& EdPamiec;
  Caption& Label2;
  EditBox& EdProcesor;
  Caption& Label1;
  Memo& Szczegoly;
  Caption& Label3;
  EditBox& EdKartaGraficzna;
  Caption& Label4;  // "Dysk:"
  EditBox& EdDysk;  // the main disk's line, hidden unless the settings ask for it
  Image& Image1;
  FormWindow& Form;
};

}  // namespace brask::app
