// Archives read in place inside another file, as the one-file setup.exe
// carries its setup.fil: listed, tested and extracted by their placed name,
// and never read past their window, although end records of other archives
// lie before and after it in the same file.
#include "tests/unzip/fixture.h"
#include "unzip/archiveplace.h"
#include "unzip/unzipper.h"

namespace UNZIPTEST {
namespace {

class ArchivePlace : public FOLDERTEST {
 protected:
  // The container: a whole other archive before (its end record included),
  // the archive, then another archive after it.
  void SetUp() override {
    FOLDERTEST::SetUp();
    Bytes before = Pack({Member("before.txt", TextBytes(700, 7))});
    archive_ = Pack({Member("readme.txt", TextBytes(1000)), Member("sub/conf.ini", TextBytes(5000, 2))});
    Bytes after = Pack({Member("after.txt", TextBytes(900, 9))});
    Bytes container = before;
    offset_ = static_cast<int64_t>(container.size());
    container.insert(container.end(), archive_.begin(), archive_.end());
    container.insert(container.end(), after.begin(), after.end());
    container_ = Write("setup.exe", container);
  }

  static Bytes Pack(std::vector<ZIPPACK::MEMBERPLAN> members) {
    ZIPPACK::ZIPWRITER w;
    for (auto& m : members) w.Add(std::move(m));
    return w.Finish({}, nullptr);
  }

  // A name of this test's own: places are process-wide and stay.
  std::string PlacedName() const {
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".fil";
  }

  Bytes archive_;
  int64_t offset_ = 0;
  std::string container_;
};

TEST_F(ArchivePlace, APlacedArchiveIsListedTestedAndExtractedFromItsWindow) {
  const std::string name = PlacedName();
  EXPECT_FALSE(UNZIP::ArchiveExists(name.c_str()));
  EXPECT_EQ(Unzip({"-t", name}).status, 9) << "unplaced, the name is no file";
  ASSERT_TRUE(UNZIP::PlaceArchive(name.c_str(), container_.c_str(), offset_, static_cast<int64_t>(archive_.size())));
  EXPECT_TRUE(UNZIP::ArchiveExists(name.c_str()));

  RESULT listed = Unzip({"-v", name});
  EXPECT_EQ(listed.status, 0) << listed.All();
  EXPECT_NE(listed.out.find("sub/conf.ini"), std::string::npos) << listed.out;
  EXPECT_EQ(listed.out.find("before.txt"), std::string::npos) << listed.out;
  EXPECT_EQ(listed.out.find("after.txt"), std::string::npos) << listed.out;
  EXPECT_EQ(Unzip({"-t", name}).status, 0);
  EXPECT_EQ(UnzipInstallStatus(name.c_str()), 0);

  RESULT extracted = Unzip({"-qq", name, "sub/conf.ini", "-d", Path("dest")});
  EXPECT_EQ(extracted.status, 0) << extracted.All();
  EXPECT_EQ(Read("dest/sub/conf.ini"), TextBytes(5000, 2));
}

TEST_F(ArchivePlace, AWindowThatIsNotAnArchiveOrPastTheFileIsNoArchive) {
  const std::string inside = PlacedName() + "-inside";
  // The window of the archive without its last byte: no end record inside it.
  ASSERT_TRUE(UNZIP::PlaceArchive(inside.c_str(), container_.c_str(), offset_, static_cast<int64_t>(archive_.size()) - 1));
  EXPECT_NE(Unzip({"-t", inside}).status, 0);
  const std::string past = PlacedName() + "-past";
  ASSERT_TRUE(UNZIP::PlaceArchive(past.c_str(), container_.c_str(), offset_, 1 << 30));
  EXPECT_EQ(Unzip({"-t", past}).status, 9);
  EXPECT_FALSE(UNZIP::PlaceArchive("", container_.c_str(), 0, 1));
  EXPECT_FALSE(UNZIP::PlaceArchive("x.fil", container_.c_str(), -1, 1));
}

}  // namespace
}  // namespace UNZIPTEST
