// Saving never loses what the technician typed, nor a label saved before. Whatever stops the
// label file (a folder that cannot be made or found, a read-only Komputery, a full file system,
// a write that fails after the file was made; one row each of one test) the error is shown,
// the three edit boxes keep the typed text, the button is enabled again, no file or piece of
// one is left, and once the cause is gone the next press saves and closes. Names taken by earlier
// labels or by folders stay as they are: the new label takes the next free second's name.
//
// Root ignores permission bits, so the read-only folder and the full file system are small
// tmpfs mounts in a private mount namespace of the window's thread; where the system allows
// no namespace (an unprivileged container) those cases are skipped, and the file-size limit
// still makes the write fail after the file was made.
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "TestMain.h"
#include "WindowTestSupport.h"
#include "base/Error.h"
#include "label/LabelFile.h"
#include "platform/CodePage.h"
#include "support/Fixtures.h"
#include "support/linux/PrivateMounts.h"

using namespace brask;
using namespace brask::test;
namespace fs = std::filesystem;

namespace {

const QString kProcesor = QStringLiteral("Procesor: wpisany ręcznie");
const QString kPamiec = QStringLiteral("Pamięć: 8 GB - 2400 MHz");
const QString kKarta = QStringLiteral("Karta graficzna: ąę GPU");
// The same three lines in code page 1250, as the file must hold them.
const std::string kFileBytes =
    "Procesor: wpisany r\xEA"
    "cznie\r\n"
    "Pami\xEA\xE6: 8 GB - 2400 MHz\r\n"
    "Karta graficzna: \xB9\xEA GPU\r\n";

// A tmpfs of `bytes` mounted on `dir` for the object's life.
class Tmpfs {
 public:
  Tmpfs(const fs::path& dir, size_t bytes) : dir_(dir) {
    fs::create_directories(dir);
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0)
      refusal_ = std::string("mount tmpfs: ") + std::strerror(errno);
  }
  ~Tmpfs() {
    if (refusal_.empty()) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  const std::string& Refusal() const { return refusal_; }
  bool Remount(unsigned long flags) {
    return ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | flags, nullptr) == 0;
  }

 private:
  fs::path dir_;
  std::string refusal_;
};

// Every entry of a folder, hidden ones and folders included, so a leftover temporary file
// shows up too.
std::vector<fs::path> EntriesIn(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) entries.push_back(e.path());
  std::sort(entries.begin(), entries.end());
  return entries;
}

// The names a save may choose in the next seconds.
std::vector<std::u16string> NamesOfTheNextSeconds(int seconds) {
  std::vector<std::u16string> names;
  const std::time_t now = std::time(nullptr);
  for (std::time_t t = now; t <= now + seconds; ++t)
    names.push_back(label::LabelFileName(label::LocalTimeOf(t)));
  return names;
}

void Retype(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  TypeText(edit, text);
}

// One cause that stops the save, put in place below a temporary folder.
struct Staged {
  std::string skip;         // why this system cannot stage it; empty when staged
  std::string fault;        // a step of staging that should work and failed
  std::u16string folder;    // the label folder the window is given
  bool folderKnown = true;  // false: asking for the folder fails (no home folder)
  std::function<bool(const QString&)> messageIsRight;
  std::function<bool()> removeCause;  // after which the next press must save; false: failed
  std::shared_ptr<void> undo;         // puts the system back when the case ends
};

struct Cause {
  const char* name;
  std::function<Staged(const fs::path& temp)> stage;
};

std::function<bool(const QString&)> Is(const QString& expected) {
  return [expected](const QString& m) { return m == expected; };
}

std::function<bool(const QString&)> CannotCreateFileIn(const std::u16string& folder,
                                                       const QString& reason) {
  return [prefix = "Cannot create file \"" + QString::fromStdU16String(folder), reason](
             const QString& m) { return m.startsWith(prefix) && m.endsWith(".txt\". " + reason); };
}

const std::string kNoHome =
    "Cannot find the home folder for the label files of /usr/bin/BraskSerwis: set HOME to an "
    "absolute path";

const std::vector<Cause>& Causes() {
  static const std::vector<Cause> causes = {
      // A regular file stands where a parent of the folder should be.
      {"folder that cannot be made",
       [](const fs::path& temp) {
         const fs::path blocker = temp / "Serwis";
         std::ofstream(blocker) << "not a folder";
         Staged s;
         s.folder = (blocker / "Komputery" / "").u16string();
         s.messageIsRight = Is("Cannot create folder \"" +
                               QString::fromStdU16String((blocker / "Komputery").u16string()) +
                               "\". Not a directory");
         s.removeCause = [blocker] { return fs::remove(blocker); };
         return s;
       }},
      {"read-only Komputery",
       [](const fs::path& temp) {
         const fs::path dir = temp / "Komputery";
         Staged s;
         s.folder = (dir / "").u16string();
         if (::geteuid() != 0) {  // the permission bits stop everyone but root
           fs::create_directories(dir);
           fs::permissions(
               dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
               fs::perm_options::remove);
           s.messageIsRight = CannotCreateFileIn(s.folder, "Permission denied");
           s.removeCause = [dir] {
             fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
             return true;
           };
           return s;
         }
         if (s.skip = PrivateMounts(); !s.skip.empty()) return s;
         auto mount = std::make_shared<Tmpfs>(dir, 1 << 20);
         if (s.skip = mount->Refusal(); !s.skip.empty()) return s;
         if (!mount->Remount(MS_RDONLY)) s.fault = "remount read-only refused";
         s.messageIsRight = CannotCreateFileIn(s.folder, "Read-only file system");
         s.removeCause = [mount] { return mount->Remount(0); };
         s.undo = mount;
         return s;
       }},
      // The file is made, but the disk has no room for its bytes.
      {"full file system",
       [](const fs::path& temp) {
         const fs::path dir = temp / "Komputery";
         Staged s;
         s.folder = (dir / "").u16string();
         if (s.skip = PrivateMounts(); !s.skip.empty()) return s;
         auto mount = std::make_shared<Tmpfs>(dir, 64 * 1024);
         if (s.skip = mount->Refusal(); !s.skip.empty()) return s;
         const fs::path filler = dir / "filler";
         {
           std::ofstream out(filler, std::ios::binary);
           const std::string block(4096, 'x');
           while (out.write(block.data(), block.size())) {
           }
         }
         s.messageIsRight = Is("Stream write error");
         s.removeCause = [filler] { return fs::remove(filler); };
         s.undo = mount;
         return s;
       }},
      // The same failure without privileges: the process may write no byte to any file.
      {"write fails after the file was made",
       [](const fs::path& temp) {
         Staged s;
         s.folder = LabelFolderBelow(temp);
         fs::create_directories(fs::path(s.folder));
         rlimit saved{};
         ::getrlimit(RLIMIT_FSIZE, &saved);
         const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
         rlimit none = saved;
         none.rlim_cur = 0;
         if (::setrlimit(RLIMIT_FSIZE, &none) != 0) s.fault = "setrlimit refused";
         s.messageIsRight = Is("Stream write error");
         s.removeCause = [saved] { return ::setrlimit(RLIMIT_FSIZE, &saved) == 0; };
         s.undo = std::shared_ptr<void>(nullptr, [saved, oldHandler](void*) {
           ::setrlimit(RLIMIT_FSIZE, &saved);
           std::signal(SIGXFSZ, oldHandler);
         });
         return s;
       }},
      // The folder is looked for when the button is pressed: a program that finds no home
      // folder still opens with its lines, and the press says what is missing.
      {"folder that cannot be found",
       [](const fs::path& temp) {
         Staged s;
         s.folder = LabelFolderBelow(temp);
         s.folderKnown = false;
         s.messageIsRight = Is(QString::fromStdString(kNoHome));
         return s;
       }},
  };
  return causes;
}

}  // namespace

class SaveFailureTests : public QObject {
  Q_OBJECT

 private slots:
  void init() { ServeMachine(wmi_, {}, {VideoController(u"GPU")}); }
  void cleanup() { QCOMPARE(DialogCatcher::Instance().Take(), QStringList()); }

  void failedSaveKeepsEverythingAndTheNextPressSaves_data() {
    QTest::addColumn<int>("cause");
    for (size_t i = 0; i < Causes().size(); ++i)
      QTest::newRow(Causes()[i].name) << static_cast<int>(i);
  }

  // Opens the window, types the three lines, presses the button with the cause in place,
  // checks what must hold after the failure, removes the cause and presses again.
  void failedSaveKeepsEverythingAndTheNextPressSaves() {
    QFETCH(int, cause);
    const platform::ScopedAnsiCodePage cp1250(1250);
    TempDir temp;
    Staged staged = Causes()[static_cast<size_t>(cause)].stage(temp.path());
    if (!staged.skip.empty()) QSKIP(staged.skip.c_str());
    if (!staged.fault.empty()) QFAIL(staged.fault.c_str());
    const fs::path dir(staged.folder);
    const auto before = EntriesIn(dir);
    app::qt::BraskSerwisWindow window([&]() -> std::u16string {
      if (!staged.folderKnown) throw base::Error(kNoHome);
      return staged.folder;
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(DialogCatcher::Instance().Take(), QStringList());
    Controls c(window);
    QCOMPARE(c.EdProcesor->text(), QString("Nie wykryto."));  // the label lines were built
    Retype(c.EdProcesor, kProcesor);
    Retype(c.EdPamiec, kPamiec);
    Retype(c.EdKartaGraficzna, kKarta);

    QTest::mouseClick(c.BtnZapisz, Qt::LeftButton);
    const QStringList errors = DialogCatcher::Instance().Take();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(staged.messageIsRight(errors[0]), qPrintable(errors[0]));
    QVERIFY(window.isVisible());
    QVERIFY(c.BtnZapisz->isEnabled());
    QCOMPARE(c.EdProcesor->text(), kProcesor);
    QCOMPARE(c.EdPamiec->text(), kPamiec);
    QCOMPARE(c.EdKartaGraficzna->text(), kKarta);
    QVERIFY2(EntriesIn(dir) == before, "the failed save left something in the folder");

    if (staged.removeCause) QVERIFY(staged.removeCause());
    staged.folderKnown = true;
    const auto cleared = EntriesIn(dir);
    QTest::mouseClick(c.BtnZapisz, Qt::LeftButton);
    QCOMPARE(DialogCatcher::Instance().Take(), QStringList());
    QTRY_VERIFY(!window.isVisible());  // once the delivery (here none asked for) has ended
    std::vector<fs::path> written;
    for (const auto& e : EntriesIn(dir))
      if (std::find(cleared.begin(), cleared.end(), e) == cleared.end()) written.push_back(e);
    QCOMPARE(written.size(), size_t{1});
    QCOMPARE(ReadBytes(written[0]), kFileBytes);
  }

  // Earlier labels and folders carry the names of the next seconds: each stays as it was, and
  // the label takes the first free second's name after them.
  void takenNamesAreKept() {
    const platform::ScopedAnsiCodePage cp1250(1250);
    TempDir temp;
    const fs::path dir = temp.path() / "Komputery";
    fs::create_directories(dir);
    // The names of now and the next 31 seconds: the save comes well within the first 30, so
    // its own second's name and every later one is taken, up to the last, which is free.
    const auto names = NamesOfTheNextSeconds(31);
    const std::string older = "an older label, longer than the new one will be ........";
    for (size_t i = 0; i + 1 < names.size(); ++i) {
      if (i % 2 == 0) {
        std::ofstream(dir / names[i]) << older;
      } else {
        fs::create_directory(dir / names[i]);
        std::ofstream(dir / names[i] / "inside") << "keep";
      }
    }

    app::qt::BraskSerwisWindow window([&] { return (dir / "").u16string(); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Controls c(window);
    Retype(c.EdProcesor, kProcesor);
    Retype(c.EdPamiec, kPamiec);
    Retype(c.EdKartaGraficzna, kKarta);
    QTest::mouseClick(c.BtnZapisz, Qt::LeftButton);

    QTRY_VERIFY(!window.isVisible());  // once the delivery (here none asked for) has ended
    for (size_t i = 0; i + 1 < names.size(); ++i) {
      const fs::path entry = dir / names[i];
      QCOMPARE(ReadBytes(i % 2 == 0 ? entry : entry / "inside"), i % 2 == 0 ? older : "keep");
    }
    QCOMPARE(ReadBytes(dir / names.back()), kFileBytes);
    QCOMPARE(EntriesIn(dir).size(), names.size());  // nothing else added, nothing left over
  }

 private:
  FakeWmi wmi_;
};

static const RegisterTestClass<SaveFailureTests> registered;

#include "SaveFailureTests.moc"
