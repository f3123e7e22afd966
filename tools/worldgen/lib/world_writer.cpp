// Writers shared by tools/worldgen and the test fixtures.
