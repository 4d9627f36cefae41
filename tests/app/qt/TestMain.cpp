/*
 * Builds each registered test object only when its turn comes, runs it, and exits with the number
 * of classes that failed.
 */
#include "TestMain.h"

#include <QApplication>
#include <QTest>
#include <clocale>

#include "WindowTestSupport.h"
#include "app/qt/BraskSerwisWindow.h"

namespace brask::test {

// A function-local static, because registrations run during static initialisation, in no fixed
// order across source files.
std::vector<TestFactory>& TestClasses() {
  static std::vector<TestFactory> classes;
  return classes;
}

}  // namespace brask::test

int main(int argc, char* argv[]) {
  std::setlocale(LC_ALL, "");
  QApplication application(argc, argv);
  brask::app::qt::InitResources();
  brask::test::DialogCatcher::Instance();  // from here on no message box can hang a test

  int failed = 0;
  for (const auto& make : brask::test::TestClasses()) {
    const auto tests = make();
    failed += QTest::qExec(tests.get(), argc, argv) != 0 ? 1 : 0;
  }
  return failed;
}
