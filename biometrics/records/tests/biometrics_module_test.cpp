// Tests of the YBiometrics module: its description, its dependences and the
// information getters.
#include "biometrics/records/records_internal.h"
#include "media/image.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Reads the module's description in its narrow and wide forms, then checks the identity of the
// module object and the refusal of null arguments. The tests are independent of each other and may
// run in any order.
TEST(BiometricsModuleTest, InformationA) {
  YModuleInfoA info;
  // The 0x55 fill makes an unwritten field visible. In a zeroed structure, VersionBuild,
  // VersionRevision and Terminator would pass without having been set.
  std::memset(&info, 0x55, sizeof info);
  Y_ASSERT_OK(YBiometricsGetInfoA(&info));
  EXPECT_STREQ("Ambrivex Biometrics 4.5", info.Title);
  EXPECT_STREQ("YBiometrics", info.Name);
  EXPECT_STREQ("Ambrivex", info.Company);
  EXPECT_STREQ("Copyright (C) Ambrivex", info.Copyright);
  EXPECT_EQ(4, info.VersionMajor);
  EXPECT_EQ(5, info.VersionMinor);
  EXPECT_EQ(0, info.VersionBuild);
  EXPECT_EQ(0, info.VersionRevision);
  EXPECT_EQ(0, info.Terminator);
}

TEST(BiometricsModuleTest, InformationW) {
  YModuleInfoW info{};
  Y_ASSERT_OK(YBiometricsGetInfoW(&info));
  EXPECT_EQ(std::u16string(u"YBiometrics"), std::u16string(info.Name));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBiometricsGetInfoW(nullptr));
}

TEST(BiometricsModuleTest, SecondCallReturnsTheSameModule) {
  HYModule h1 = nullptr, h2 = nullptr;
  Y_ASSERT_OK(YBiometricsModuleOf(&h1));
  Y_ASSERT_OK(YBiometricsModuleOf(&h2));
  // The module is one shared object, so equal handles are required and not just equal contents.
  EXPECT_EQ(h1, h2);
  // The media modules it depends on are registered with it.
  HYModule hMedia = nullptr;
  Y_ASSERT_OK(YMediaModuleOf(&hMedia));
  EXPECT_NE(nullptr, hMedia);
  YObjectUnref(ycore::ModuleAsObject(hMedia));
  // Although h1 and h2 are the same object, each accessor call gave its own reference, so both are
  // released.
  YObjectUnref(ycore::ModuleAsObject(h1));
  YObjectUnref(ycore::ModuleAsObject(h2));
}

TEST(BiometricsModuleTest, CreateChecksItsArgument) {
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YBiometricsModuleCreate(nullptr));
}

}  // namespace
