#include "game/ui/research/upgrade_icon_art.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "game/ui/tray/tray_sprites.h"

namespace bastivor {
namespace {

class UpgradeIconArtTest : public ::testing::Test {
 protected:
  void SetUp() override { TraySprites::Clear(); }
  void TearDown() override { TraySprites::Clear(); }

  static std::array<int, 4> Pixel(const engine::Image& image, int x, int y) {
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  static engine::ImageRef Icon(UpgradeType type, TowerTemplatePtr tower = nullptr) {
    UpgradeTemplate upgrade;
    upgrade.UpgradeType = type;
    upgrade.Image = "icon_upgrade_damage";  // the generated table names this for speed rows too
    upgrade.AffectedTower = std::move(tower);
    return UpgradeIconArt::For(upgrade);
  }
};

TEST_F(UpgradeIconArtTest, EachKindDrawsItsOwnSignOnceAndKeepsIt) {
  const engine::ImageRef gold = Icon(UpgradeType::AllGold);
  const engine::ImageRef damage = Icon(UpgradeType::TowerDamage);
  const engine::ImageRef speed = Icon(UpgradeType::TowerAttackSpeed);
  for (const engine::ImageRef& icon : {gold, damage, speed}) {
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->valid());
    EXPECT_EQ(icon->width, UpgradeIconArt::kIconSize);
    EXPECT_EQ(Pixel(*icon, 0, 0)[3], 0) << "round, not square";
  }
  EXPECT_NE(damage, speed) << "the same image id no longer means the same picture";
  EXPECT_NE(gold, damage);
  EXPECT_EQ(Icon(UpgradeType::TowerDamage), damage);

  // Gold: the coin's face at the centre is bright yellow.
  const auto coin = Pixel(*gold, 20, 32);
  EXPECT_GT(coin[0], 220);
  EXPECT_GT(coin[1], 170);
  EXPECT_LT(coin[2], 120);
  // Damage: the blade crosses the centre in pale steel, the badge around it is red.
  const auto blade = Pixel(*damage, 33, 31);
  EXPECT_GT(blade[2], 150);
  EXPECT_GT(blade[1], 150);
  const auto badge = Pixel(*damage, 16, 16);
  EXPECT_GT(badge[0], 2 * badge[2]);
  // Speed: white chevron strokes on blue, and blue between them.
  const auto stroke = Pixel(*speed, 40, 32);
  EXPECT_GT(stroke[0], 230);
  EXPECT_GT(stroke[1], 230);
  const auto gap = Pixel(*speed, 32, 14);
  EXPECT_GT(gap[2], gap[0] + 60);
}

TEST_F(UpgradeIconArtTest, ATowersUpgradeShowsItsTrayPictureWithTheSignInACorner) {
  auto tower = std::make_shared<TowerTemplate>();
  tower->UniqueID = "archer";
  tower->TrayImage = "tray_archer";
  TraySprites::Set("tray_archer", TraySprites::MakeBadge(96, 0x00ff00));
  const engine::ImageRef icon = Icon(UpgradeType::TowerDamage, tower);
  ASSERT_NE(icon, nullptr);
  // The picture's green fills the upper left; the red sign badge the lower right.
  const auto picture = Pixel(*icon, 22, 22);
  EXPECT_GT(picture[1], 200);
  EXPECT_LT(picture[0], 60);
  const auto corner = Pixel(*icon, 58, 46);
  EXPECT_GT(corner[0], corner[1] + 60);
  EXPECT_NE(icon, Icon(UpgradeType::TowerDamage)) << "not the plain damage sign";
  EXPECT_NE(icon, Icon(UpgradeType::TowerAttackSpeed, tower));

  // Without a tray picture yet, the plain sign badge.
  auto unseen = std::make_shared<TowerTemplate>();
  unseen->UniqueID = "mortar";
  unseen->TrayImage = "tray_mortar";
  const engine::ImageRef plain = Icon(UpgradeType::TowerDamage, unseen);
  EXPECT_EQ(Pixel(*plain, 0, 0)[3], 0);
}

TEST_F(UpgradeIconArtTest, OtherUpgradesKeepThePictureOfTheirImageId) {
  UpgradeTemplate noAds;
  noAds.UpgradeType = UpgradeType::Other;
  noAds.Image = "icon_no_ads";
  const engine::ImageRef icon = UpgradeIconArt::For(noAds);
  EXPECT_EQ(icon, UpgradeIconArt::For("icon_no_ads"));
  noAds.Image.clear();
  EXPECT_EQ(UpgradeIconArt::For(noAds), nullptr);
}

}  // namespace
}  // namespace bastivor
