// Prints the GLPI document of the sample machine with its live parts, for the schema check of
// the sections that a table from a file does not have.
#include <iostream>

#include "SampleMachine.h"
#include "inventory/GlpiInventory.h"

int main() {
  const brask::test::SampleMachine sample;
  std::cout << brask::inventory::GlpiInventoryJson(sample.Live());
  return 0;
}
