#pragma once
// The main form's components without any window toolkit: each keeps what the form gave it and
// counts or logs the calls a test asks about.
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/FormComponents.h"

namespace brask::test {

class FakeEditBox final : public app::EditBox {
 public:
  std::u16string Text() const override { return text; }
  void SetText(std::u16string_view value) override {
    text = value;
    ++writes;
    if (onWrite) onWrite();
  }
  void SetVisible(bool value) override { visible = value; }
  std::u16string text;
  int writes = 0;
  bool visible = true;
  std::function<void()> onWrite;
};

// Logs every call, so that a test sees the order: "SetText <line>", "Clear", "AddLines <n>".
class FakeMemo final : public app::Memo {
 public:
  void Clear() override {
    lines.clear();
    calls.push_back(u"Clear");
  }
  void SetText(std::u16string_view line) override {
    lines.clear();
    if (!line.empty()) lines.emplace_back(line);
    calls.push_back(u"SetText " + std::u16string(line));
  }
  void AddLines(const std::vector<std::u16string>& added) override {
    lines.insert(lines.end(), added.begin(), added.end());
    calls.push_back(u"AddLines");
  }
  std::vector<std::u16string> Lines() const override { return lines; }
  std::vector<std::u16string> lines;
  std::vector<std::u16string> calls;
};

class FakeButton final : public app::Button {
 public:
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  std::u16string Text() const override { return text; }
  void SetText(std::u16string_view value) override { text = value; }
  bool enabled = true;
  std::u16string text = u"Zapisz i zamknij";
};

class FakePageControl final : public app::PageControl {
 public:
  int ActivePageIndex() const override { return active; }
  void SetActivePageIndex(int index) override { active = index; }
  int active = -1;
};

class FakeCaption final : public app::Caption {
 public:
  explicit FakeCaption(std::u16string value) : text(std::move(value)) {}
  std::u16string Text() const override { return text; }
  std::u16string text;
};

class FakeImage final : public app::Image {
 public:
  Size PictureSize() const override { return {710, 100}; }
};

// The background work runs on a real thread; its `done` waits until the test plays the
// window's message loop with FinishBackground.
class FakeFormWindow final : public app::FormWindow {
 public:
  ~FakeFormWindow() override {
    if (worker.joinable()) worker.join();
  }
  void Close() override { ++closes; }
  void ShowError(std::u16string_view message) override { errors.emplace_back(message); }
  void ShowWarning(std::u16string_view message) override { warnings.emplace_back(message); }
  void RunInBackground(std::function<void()> work, std::function<void()> done) override {
    ++backgroundRuns;
    worker = std::thread(std::move(work));
    pendingDone = std::move(done);
  }
  void RunOnWindowThread(std::function<void()> task) override {
    const std::lock_guard lock(tasksLock);
    tasks.push_back(std::move(task));
  }
  // Runs the tasks the work has handed over so far, as the window's thread would.
  void RunTasks() {
    std::vector<std::function<void()>> ready;
    {
      const std::lock_guard lock(tasksLock);
      ready.swap(tasks);
    }
    for (const auto& task : ready) task();
  }
  // Waits for the work and runs its tasks and its `done`, as the window's thread would; false
  // when no work was started.
  bool FinishBackground() {
    if (!worker.joinable()) return false;
    worker.join();
    RunTasks();
    auto done = std::move(pendingDone);
    pendingDone = nullptr;
    done();
    return true;
  }
  int closes = 0;
  int backgroundRuns = 0;
  std::vector<std::u16string> errors;
  std::vector<std::u16string> warnings;
  std::thread worker;
  std::function<void()> pendingDone;
  std::mutex tasksLock;
  std::vector<std::function<void()>> tasks;
};

// One set of the form's controls.
struct FakeControls {
  FakePageControl AMenu;
  FakeCaption TabSheet1{u"Informacje do etykiety"}, TabSheet2{u"Informacje szczegółowe"};
  FakeButton BtnZapisz;
  FakeEditBox EdPamiec, EdProcesor, EdKartaGraficzna, EdDysk;
  FakeCaption Label1{u"Procesor:"}, Label2{u"Pamięć:"}, Label3{u"Karta graficzna:"},
      Label4{u"Dysk:"};
  FakeMemo Szczegoly;
  FakeImage Image1;
  FakeFormWindow Form;

  FakeControls() { EdDysk.visible = false; }  // as the faces make it

  app::FormComponents Components() {
    return {AMenu,     TabSheet1, TabSheet2,        BtnZapisz, EdPamiec, Label2, EdProcesor, Label1,
            Szczegoly, Label3,    EdKartaGraficzna, Label4,    EdDysk,   Image1, Form};
  }
};

}  // namespace brask::test
