#include "app/qt/BraskSerwisWindow.h"

#include <QCoreApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <cstdio>

#include "ui_BraskSerwisKod.h"

namespace brask::app::qt {

QFont FormFont() {
  QFont font;
  // Tahoma is a Windows font; these look alike and are common elsewhere.
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Verdana"),
                    QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(16);
  return font;
}

BraskSerwisWindow::BraskSerwisWindow(app::LabelFolderSource labelFolder,
                                     delivery::DeliverySources delivery)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      ui_(std::make_unique<Ui::BraskSerwisMenu>()) {
  ui_->setupUi(this);
  setFont(FormFont());
  setFixedSize(size());  // a fixed frame: the user cannot resize it
  setWindowIcon(ProgramIcon());

  auto& ui = *ui_;
  aMenu_ = std::make_unique<QtPageControl>(*ui.AMenu);
  tabSheet1_ = std::make_unique<QtTabCaption>(*ui.AMenu, *ui.TabSheet1);
  tabSheet2_ = std::make_unique<QtTabCaption>(*ui.AMenu, *ui.TabSheet2);
  btnZapisz_ = std::make_unique<QtButton>(*ui.BtnZapisz);
  edPamiec_ = std::make_unique<QtEditBox>(*ui.EdPamiec, *ui.Label2);
  label2_ = std::make_unique<QtLabelCaption>(*ui.Label2);
  edProcesor_ = std::make_unique<QtEditBox>(*ui.EdProcesor, *ui.Label1);
  label1_ = std::make_unique<QtLabelCaption>(*ui.Label1);
  szczegoly_ = std::make_unique<QtMemo>(*ui.Szczegoly);
  label3_ = std::make_unique<QtLabelCaption>(*ui.Label3);
  edKartaGraficzna_ = std::make_unique<QtEditBox>(*ui.EdKartaGraficzna, *ui.Label3);
  label4_ = std::make_unique<QtLabelCaption>(*ui.Label4);
  edDysk_ = std::make_unique<QtEditBox>(*ui.EdDysk, *ui.Label4);
  edDysk_->SetVisible(false);  // until the settings ask for the disk line
  image1_ = std::make_unique<QtImage>(*ui.Image1);
  form_ = std::make_unique<app::TBraskSerwisMenu>(
      app::FormComponents{*aMenu_, *tabSheet1_, *tabSheet2_, *btnZapisz_, *edPamiec_, *label2_,
                          *edProcesor_, *label1_, *szczegoly_, *label3_, *edKartaGraficzna_,
                          *label4_, *edDysk_, *image1_, *this},
      std::move(labelFolder), std::move(delivery));

  connect(ui.AMenu, &QTabWidget::currentChanged, this,
          [this] { app::HandleEvent(*this, [this] { form_->AMenuChange(); }); });
  connect(ui.BtnZapisz, &QPushButton::clicked, this,
          [this] { app::HandleEvent(*this, [this] { form_->BtnZapiszClick(); }); });

  // As with a form's creation handler: an error is shown and the window still opens with
  // whatever lines were written.
  app::HandleEvent(*this, [this] { form_->FormCreate(); });
  ui.AMenu->setFocus();
}

BraskSerwisWindow::~BraskSerwisWindow() {
  // A send still running (the window was closed by its frame) ends within its bounds; what it
  // keeps on failure it keeps by itself.
  if (worker_) worker_->wait();
}

void BraskSerwisWindow::Close() {
  close();
}

void BraskSerwisWindow::ShowError(std::u16string_view message) {
  // The text also goes to standard error: the terminal or the session's log keeps what the box
  // said after it is closed.
  std::fprintf(stderr, "BraskSerwis: %s\n", ToQString(message).toUtf8().constData());
  std::fflush(stderr);
  // Before the window is shown the box stands on its own, as the toolkit's default one does.
  QMessageBox::critical(isVisible() ? this : nullptr, QCoreApplication::applicationName(),
                        ToQString(message));
}

void BraskSerwisWindow::ShowWarning(std::u16string_view message) {
  std::fprintf(stderr, "BraskSerwis: warning: %s\n", ToQString(message).toUtf8().constData());
  std::fflush(stderr);
}

void BraskSerwisWindow::RunInBackground(std::function<void()> work, std::function<void()> done) {
  worker_.reset(QThread::create(std::move(work)));
  // `finished` comes from the worker; with this window as the context `done` runs on the
  // window's thread, and not at all once the window is gone.
  connect(worker_.get(), &QThread::finished, this, [this, done = std::move(done)] {
    worker_->wait();
    done();
  });
  worker_->start();
}

void BraskSerwisWindow::RunOnWindowThread(std::function<void()> task) {
  // Queued to this window's thread: before the worker's `finished`, which it posts later, and
  // dropped with the window.
  QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

void BraskSerwisWindow::showEvent(QShowEvent* event) {
  if (!shown_ && !event->spontaneous()) {
    shown_ = true;
    if (const QScreen* s = screen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(s->availableGeometry().center());
      move(frame.topLeft());
    }
  }
  QWidget::showEvent(event);
}

}  // namespace brask::app::qt
