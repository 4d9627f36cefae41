#pragma once
// Every test class of this program registers itself here; main runs them all in one
// QApplication (Qt allows only one per process).
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace brask::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<TestFactory>& TestClasses();

template <typename T>
struct RegisterTestClass {
  RegisterTestClass() {
    TestClasses().push_back([] { return std::make_unique<T>(); });
  }
};

}  // namespace brask::test
