#pragma once
// The Qt face of the main form: loads the layout, binds the controls to the form logic by
// name, and routes the events to its handlers through the default error handler.
#include <QIcon>
#include <QThread>
#include <QWidget>
#include <memory>

#include "app/BraskSerwisKod.h"
#include "app/qt/Components.h"

namespace Ui {
class BraskSerwisMenu;
}

namespace brask::app::qt {

class BraskSerwisWindow final : public QWidget, public app::FormWindow {
 public:
  // Runs FormCreate before returning, so the window is filled before it is first shown. The
  // label folder and the delivery's sources go to the form (TBraskSerwisMenu), whose defaults
  // are the program's.
  explicit BraskSerwisWindow(
      app::LabelFolderSource labelFolder = app::TBraskSerwisMenu::DefaultLabelFolder(),
      delivery::DeliverySources delivery = {});
  ~BraskSerwisWindow() override;

  app::TBraskSerwisMenu& Form() { return *form_; }

  void Close() override;
  void ShowError(std::u16string_view message) override;
  void ShowWarning(std::u16string_view message) override;
  void RunInBackground(std::function<void()> work, std::function<void()> done) override;
  void RunOnWindowThread(std::function<void()> task) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::BraskSerwisMenu> ui_;
  std::unique_ptr<QtPageControl> aMenu_;
  std::unique_ptr<QtTabCaption> tabSheet1_, tabSheet2_;
  std::unique_ptr<QtButton> btnZapisz_;
  std::unique_ptr<QtEditBox> edPamiec_, edProcesor_, edKartaGraficzna_, edDysk_;
  std::unique_ptr<QtLabelCaption> label1_, label2_, label3_, label4_;
  std::unique_ptr<QtMemo> szczegoly_;
  std::unique_ptr<QtImage> image1_;
  std::unique_ptr<app::TBraskSerwisMenu> form_;
  // The background work's thread; the window waits for it before it goes.
  std::unique_ptr<QThread> worker_;
  bool shown_ = false;
};

// "Tahoma" with a 16-pixel character height, or the nearest sans-serif where it is missing.
QFont FormFont();

// The icon, banner and style resources live in a static library; this registers them.
void InitResources();

// The program's icon, for the application and the window.
QIcon ProgramIcon();

}  // namespace brask::app::qt
