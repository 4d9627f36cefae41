// Saving never loses what the technician typed, nor a label saved before. Whatever stops the
// label file (a folder that cannot be made, a read-only Komputery, a full file system, a write
// that fails after the file was made) the error is shown, the three edit boxes keep the typed
// text, no file or piece of one is left, and once the cause is gone the next press saves and
// closes. Names taken by earlier labels or by folders stay as they are: the new label takes
// the next free second's name.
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

#include "TestMain.h"
#include "WindowTestSupport.h"
#include "app/LabelFile.h"
#include "platform/CodePage.h"
#include "platform/Error.h"
#include "support/Fixtures.h"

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

// A mount namespace of this thread's own, so that the test's mounts are seen by nobody else.
// Empty when in place, otherwise why the system refuses one.
std::string PrivateMounts() {
  static const std::string refusal = []() -> std::string {
    if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return std::string("mount --make-rprivate /: ") + std::strerror(errno);
    return {};
  }();
  return refusal;
}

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
    names.push_back(LabelFileName(*std::localtime(&t)));
  return names;
}

void Retype(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  TypeText(edit, text);
}

}  // namespace

class SaveFailureTests : public QObject {
  Q_OBJECT

 private:
  // Opens the window on `folder`, types the three lines, presses the button with the cause in
  // place, checks what must hold after the failure, removes the cause and presses again.
  void FailThenSave(const std::u16string& folder,
                    const std::function<bool(const QString&)>& messageIsRight,
                    const std::function<void()>& removeCause) {
    const platform::ScopedAnsiCodePage cp1250(1250);
    const fs::path dir(folder);
    const auto before = EntriesIn(dir);
    qt::BraskSerwisWindow window([&] { return folder; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Controls c(window);
    Retype(c.EdProcesor, kProcesor);
    Retype(c.EdPamiec, kPamiec);
    Retype(c.EdKartaGraficzna, kKarta);

    QTest::mouseClick(c.BtnZapisz, Qt::LeftButton);
    const QStringList errors = DialogCatcher::Instance().Take();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(messageIsRight(errors[0]), qPrintable(errors[0]));
    QVERIFY(window.isVisible());
    QVERIFY(c.BtnZapisz->isEnabled());
    QCOMPARE(c.EdProcesor->text(), kProcesor);
    QCOMPARE(c.EdPamiec->text(), kPamiec);
    QCOMPARE(c.EdKartaGraficzna->text(), kKarta);
    QVERIFY2(EntriesIn(dir) == before, "the failed save left something in the folder");

    removeCause();
    const auto cleared = EntriesIn(dir);
    QTest::mouseClick(c.BtnZapisz, Qt::LeftButton);
    QCOMPARE(DialogCatcher::Instance().Take(), QStringList());
    QVERIFY(!window.isVisible());
    std::vector<fs::path> written;
    for (const auto& e : EntriesIn(dir))
      if (std::find(cleared.begin(), cleared.end(), e) == cleared.end()) written.push_back(e);
    QCOMPARE(written.size(), size_t{1});
    QCOMPARE(ReadBytes(written[0]), kFileBytes);
  }

  static std::function<bool(const QString&)> CannotCreateFolder(const fs::path& folder,
                                                                const QString& reason) {
    return [expected = "Cannot create folder \"" + QString::fromStdU16String(folder.u16string()) +
                       "\". " + reason](const QString& m) { return m == expected; };
  }

  static std::function<bool(const QString&)> CannotCreate(const std::u16string& folder,
                                                          const QString& reason) {
    return [prefix = "Cannot create file \"" + QString::fromStdU16String(folder),
            reason](const QString& m) {
      return m.startsWith(prefix) && m.endsWith(".txt\". " + reason);
    };
  }

 private slots:
  void init() { ServeMachine(wmi_, {}, {VideoController(u"GPU")}); }
  void cleanup() { QCOMPARE(DialogCatcher::Instance().Take(), QStringList()); }

  // A regular file stands where a parent of the folder should be.
  void folderThatCannotBeMade() {
    TempDir temp;
    const fs::path blocker = temp.path() / "Serwis";
    std::ofstream(blocker) << "not a folder";
    const std::u16string folder = (blocker / "Komputery" / "").u16string();
    FailThenSave(folder, CannotCreateFolder(blocker / "Komputery", "Not a directory"),
                 [&] { fs::remove(blocker); });
  }

  void readOnlyKomputery() {
    TempDir temp;
    const fs::path dir = temp.path() / "Komputery";
    const std::u16string folder = (dir / "").u16string();
    if (::geteuid() != 0) {  // the permission bits stop everyone but root
      fs::create_directories(dir);
      fs::permissions(dir,
                      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
      FailThenSave(folder, CannotCreate(folder, "Permission denied"),
                   [&] { fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add); });
      return;
    }
    if (const auto refusal = PrivateMounts(); !refusal.empty()) QSKIP(refusal.c_str());
    Tmpfs mount(dir, 1 << 20);
    if (!mount.Refusal().empty()) QSKIP(mount.Refusal().c_str());
    QVERIFY(mount.Remount(MS_RDONLY));
    FailThenSave(folder, CannotCreate(folder, "Read-only file system"),
                 [&] { QVERIFY(mount.Remount(0)); });
  }

  // The file is made, but the disk has no room for its bytes.
  void fullFileSystem() {
    if (const auto refusal = PrivateMounts(); !refusal.empty()) QSKIP(refusal.c_str());
    TempDir temp;
    const fs::path dir = temp.path() / "Komputery";
    Tmpfs mount(dir, 64 * 1024);
    if (!mount.Refusal().empty()) QSKIP(mount.Refusal().c_str());
    const fs::path filler = dir / "filler";
    {
      std::ofstream out(filler, std::ios::binary);
      const std::string block(4096, 'x');
      while (out.write(block.data(), block.size())) {
      }
    }
    const std::u16string folder = (dir / "").u16string();
    FailThenSave(
        folder, [](const QString& m) { return m == "Stream write error"; },
        [&] { fs::remove(filler); });
  }

  // The same failure without privileges: the process may write no byte to any file.
  void writeFailsAfterTheFileWasMade() {
    TempDir temp;
    const std::u16string folder = LabelFolderBelow(temp.path());
    fs::create_directories(fs::path(folder));
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved;
    none.rlim_cur = 0;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &none), 0);
    FailThenSave(
        folder, [](const QString& m) { return m == "Stream write error"; },
        [&] { ::setrlimit(RLIMIT_FSIZE, &saved); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
  }

  // The folder is looked for when the button is pressed: a program that finds no home folder
  // still opens with its lines, and the press says what is missing.
  void folderThatCannotBeFound() {
    const platform::ScopedAnsiCodePage cp1250(1250);
    TempDir temp;
    const std::u16string folder = LabelFolderBelow(temp.path());
    const std::string missing =
        "Cannot find the home folder for the label files of /usr/bin/BraskSerwis: set HOME to an "
        "absolute path";
    bool homeKnown = false;
    qt::BraskSerwisWindow window([&]() -> std::u16string {
      if (!homeKnown) throw Error(missing);
      return folder;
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
    QCOMPARE(DialogCatcher::Instance().Take(), QStringList{QString::fromStdString(missing)});
    QVERIFY(window.isVisible());
    QVERIFY(c.BtnZapisz->isEnabled());
    QCOMPARE(c.EdProcesor->text(), kProcesor);

    homeKnown = true;
    QTest::mouseClick(c.BtnZapisz, Qt::LeftButton);
    QVERIFY(!window.isVisible());
    const auto files = FilesIn(folder);
    QCOMPARE(files.size(), size_t{1});
    QCOMPARE(ReadBytes(files[0]), kFileBytes);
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

    qt::BraskSerwisWindow window([&] { return (dir / "").u16string(); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Controls c(window);
    Retype(c.EdProcesor, kProcesor);
    Retype(c.EdPamiec, kPamiec);
    Retype(c.EdKartaGraficzna, kKarta);
    QTest::mouseClick(c.BtnZapisz, Qt::LeftButton);

    QVERIFY(!window.isVisible());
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
