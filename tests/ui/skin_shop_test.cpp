// The skin shop and the skin-obtained popup on the game scene: buying with exactly the price and
// one coin short, the last skin and after it, tapping cells, coins by video, and stored skin
// values the game never writes (each shown plainly, never a crash, never coins lost).
#include "engine/render/animator.h"
#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "tests/ui/ui_fixture.h"
#include "ui/node_huoDePiFu.h"
#include "ui/node_piFuShangDian.h"
#include "ui/node_zhuYe.h"
#include "ui/skin_choice.h"

namespace {

// These tests set the stored skins and coins, act through the shop's handlers or cell buttons, and
// compare storage with what the shop, the popup and the home screen show. Owned skins are one
// comma-separated string and the worn skin is a single ID; the shop draws its cells from both. A
// purchase takes 200 coins, appends the first skin not yet owned, wears it and opens the popup.
// Messages to the player are read from the log, so a test empties the log before the action it
// wants to observe.
constexpr const char* kShop = "Canvas/node_ui/node_piFuShangDian";
constexpr const char* kPopup = "Canvas/node_ui/node_huoDePiFu";

class SkinShopTest : public UiSceneTest {
 protected:
  // Every test starts with only the first skin, owned and worn; tests that need another collection
  // overwrite both values before opening the shop.
  void SetUp() override {
    UiSceneTest::SetUp();
    PlayerData::setYiJieSuoPiFu("ndog_1");
    PlayerData::setDangQianXuanZePiFu("ndog_1");
  }
  node_piFuShangDian* shop() { return component<node_piFuShangDian>(kShop); }
  // Goes in through the home screen's handler, as a player would, then waits 0.3 s before cells
  // are read. The tests allow the same time after closing the popup and after tapping a cell.
  void open() {
    component<node_zhuYe>("Canvas/node_ui/node_zhuYe")->show_node_piFuShangDian();
    seconds(0.3);
  }
  // Cells are named after their skin IDs, so the ID alone completes the path.
  std::string cell(const std::string& id) { return std::string(kShop) + "/Content/" + id; }
  std::string cellPicture(const std::string& id) {
    return component<engine::Image>(cell(id) + "/node_show")->overridePicture.path;
  }
  // Reading the log also empties it, so a bare call serves to discard older messages. The rfind()
  // from position 0 matches only lines that start with the prefix, and 23 is that prefix's length,
  // which leaves just the message text.
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (auto& line : engine::log::takeRecent())
      if (line.rfind("info: Global.showTips: ", 0) == 0) out.push_back(line.substr(23));
    return out;
  }
  // A skin node marked for destruction can still be among the children, so it is skipped and the
  // first live child gives the name. The result is empty if there is none.
  std::string shownSkin() {
    engine::Node* holder = node(std::string(kPopup) + "/node_kuang/node_show");
    for (auto& child : holder->children())
      if (!child->destroyPending()) return child->name();
    return "";
  }
};

TEST_F(SkinShopTest, CellsShowLockedOwnedAndWorn) {
  PlayerData::setYiJieSuoPiFu("ndog_1,ndog_3");
  PlayerData::setDangQianXuanZePiFu("ndog_3");
  open();
  EXPECT_EQ(cellPicture("ndog_1"), node_piFuShangDian::kOwnedCell);
  EXPECT_EQ(cellPicture("ndog_3"), node_piFuShangDian::kWornCell);
  EXPECT_EQ(cellPicture("ndog_2"), node_piFuShangDian::kLockedCell);
  EXPECT_TRUE(active(cell("ndog_3") + "/img_gou"));
  EXPECT_FALSE(active(cell("ndog_1") + "/img_gou"));
  // A locked cell shows img_suo in place of its img child, so both are checked.
  EXPECT_TRUE(active(cell("ndog_2") + "/node_show/img_suo"));
  EXPECT_FALSE(active(cell("ndog_2") + "/node_show/img"));
  // The preview picture's name is the worn skin's ID followed by _4; the home screen's picture
  // follows the same pattern.
  EXPECT_EQ(component<engine::Image>(std::string(kShop) + "/img_yuLan")->picture.path, "Img/renWu/ndog_3_4");
  takeRecord();
  EXPECT_TRUE(inOrder(designEvents(), {"piFuShangDian"}));
}

TEST_F(SkinShopTest, BuyingWithExactlyThePriceSellsTheFirstLockedSkinAndShowsIt) {
  // Exactly the price is enough: 200 - 200 = 0. Together with the test at 199 coins this pins the
  // limit from both sides.
  PlayerData::setJinBi(200);
  open();
  shop()->suiJiJieSuo();
  EXPECT_EQ(PlayerData::getJinBi(), 0);
  // The new ID is appended to the owned list and also becomes the worn skin, with no separate tap
  // needed.
  EXPECT_EQ(PlayerData::getYiJieSuoPiFu(), "ndog_1,ndog_2");
  EXPECT_EQ(PlayerData::getDangQianXuanZePiFu(), "ndog_2");
  EXPECT_EQ(text(std::string(kShop) + "/node_jinBi/text_zongJinBi"), "0");
  EXPECT_TRUE(active(kPopup));
  EXPECT_EQ(shownSkin(), "ndog_2");
  auto* animator = component<engine::Animator>(std::string(kPopup) + "/node_kuang/node_show/ndog_2");
  ASSERT_NE(animator, nullptr);
  // The popup's animation state is the skin's ID followed by _1.
  EXPECT_EQ(animator->currentState(), "ndog_2_1");
  // The glow pulses between 0.4 and 1.
  auto* glow = component<engine::Image>(std::string(kPopup) + "/node_kuang/img_guang");
  float lowest = 1;
  // The alpha is sampled after every frame for 60 frames and the smallest value kept. A frame may
  // not fall exactly on the lowest point, hence the tolerance of 0.03.
  for (int i = 0; i < 60; ++i) {
    frames(1);
    lowest = std::min(lowest, glow->color().a);
  }
  EXPECT_NEAR(lowest, 0.4f, 0.03f);

  component<node_huoDePiFu>(kPopup)->guanBi();
  EXPECT_FALSE(active(kPopup));
  EXPECT_TRUE(active(kShop)) << "closing the popup leaves the player in the shop";
  // The cells are checked only after a wait, which gives the shop time to redraw the newly bought
  // skin as worn.
  seconds(0.3);
  EXPECT_EQ(cellPicture("ndog_2"), node_piFuShangDian::kWornCell);
}

TEST_F(SkinShopTest, OneCoinShortChangesNothing) {
  PlayerData::setJinBi(199);
  open();
  // Discards messages logged while opening, so the next read holds only what the purchase attempt
  // says.
  toasts();
  shop()->suiJiJieSuo();
  EXPECT_EQ(toasts(), std::vector<std::string>{node_piFuShangDian::kNotEnoughCoins});
  EXPECT_EQ(PlayerData::getJinBi(), 199);
  EXPECT_EQ(PlayerData::getYiJieSuoPiFu(), "ndog_1");
  EXPECT_EQ(PlayerData::getDangQianXuanZePiFu(), "ndog_1");
  EXPECT_FALSE(active(kPopup));
}

TEST_F(SkinShopTest, TheLastSkinThenNothingLeftToBuy) {
  // Seven of the eight skins are owned, so one purchase completes the set: 500 - 200 = 300.
  PlayerData::setYiJieSuoPiFu("ndog_1,ndog_2,ndog_3,ndog_4,ndog_5,ndog_6,ndog_7");
  PlayerData::setJinBi(500);
  open();
  EXPECT_TRUE(active(std::string(kShop) + "/btn_suiJiJieSuo/text"));
  shop()->suiJiJieSuo();
  EXPECT_EQ(PlayerData::getDangQianXuanZePiFu(), "ndog_8");
  EXPECT_EQ(PlayerData::getJinBi(), 300);
  EXPECT_EQ(shownSkin(), "ndog_8");
  // The buy button changes to its sold-out look right after the last purchase, while the popup is
  // still open.
  EXPECT_EQ(component<engine::Image>(std::string(kShop) + "/btn_suiJiJieSuo")->overridePicture.path,
            node_piFuShangDian::kAllOwnedButton);
  EXPECT_FALSE(active(std::string(kShop) + "/btn_suiJiJieSuo/text"));
  component<node_huoDePiFu>(kPopup)->guanBi();
  toasts();
  shop()->suiJiJieSuo();
  EXPECT_EQ(toasts(), std::vector<std::string>{node_piFuShangDian::kAllUnlocked});
  EXPECT_EQ(PlayerData::getJinBi(), 300) << "no coins taken for nothing";
  // With 100 coins and every skin owned, both refusals would apply, and the message shows which
  // one is tested first.
  PlayerData::setJinBi(100);
  shop()->suiJiJieSuo();
  EXPECT_EQ(toasts(), std::vector<std::string>{node_piFuShangDian::kNotEnoughCoins}) << "the coin check comes first";
}

TEST_F(SkinShopTest, AnEmptyEntryNeverShowsTheSoldOutFaceWhileASkinIsForSale) {
  // Seven entries, one of them empty: seven of eight would be reached one purchase early by a
  // count of entries.
  PlayerData::setYiJieSuoPiFu("ndog_1,,ndog_2,ndog_3,ndog_4,ndog_5,ndog_6");
  open();
  EXPECT_TRUE(active(std::string(kShop) + "/btn_suiJiJieSuo/text"));
  // The coins are stored after the shop has opened, so the purchase must read the current balance
  // and not one remembered from opening.
  PlayerData::setJinBi(200);
  shop()->suiJiJieSuo();
  // The purchase brings the list to eight entries but only seven skins, so the button must still
  // offer ndog_8.
  EXPECT_EQ(PlayerData::getDangQianXuanZePiFu(), "ndog_7");
  EXPECT_TRUE(active(std::string(kShop) + "/btn_suiJiJieSuo/text")) << "ndog_8 is still for sale";
}

TEST_F(SkinShopTest, TappingCells) {
  PlayerData::setYiJieSuoPiFu("ndog_1,ndog_4");
  open();
  toasts();
  // Tapping a locked cell only gives a message; the worn skin stays as it was.
  component<engine::Button>(cell("ndog_2"))->click();
  EXPECT_EQ(toasts(), std::vector<std::string>{node_piFuShangDian::kNotUnlocked});
  EXPECT_EQ(PlayerData::getDangQianXuanZePiFu(), "ndog_1");
  // An owned skin is worn as soon as it is tapped, but the check mark is looked at after a wait,
  // both on the new cell and on the one that lost it.
  component<engine::Button>(cell("ndog_4"))->click();
  EXPECT_EQ(PlayerData::getDangQianXuanZePiFu(), "ndog_4");
  seconds(0.3);
  EXPECT_TRUE(active(cell("ndog_4") + "/img_gou"));
  EXPECT_FALSE(active(cell("ndog_1") + "/img_gou"));
  component<engine::Button>(cell("ndog_4"))->click();  // the worn one again: stays worn
  EXPECT_EQ(PlayerData::getDangQianXuanZePiFu(), "ndog_4");
  component<node_piFuShangDian>(kShop)->fanHui();
  // The home screen must show the new choice on return, without being reloaded.
  EXPECT_EQ(component<engine::Image>("Canvas/node_ui/node_zhuYe/img_mao")->picture.path, "Img/renWu/ndog_4_4");
}

TEST_F(SkinShopTest, CoinsByVideoArriveWhenTheVideoClosesEvenAfterTheShopIsLeft) {
  PlayerData::setJinBi(10);
  open();
  takeRecord();
  shop()->kanShiPin();
  takeRecord();
  EXPECT_EQ(adCalls(), std::vector<std::string>{"ShowRewardedAd"});
  EXPECT_TRUE(inOrder(designEvents(), {"videoAdShow_piFuShangDian"}));
  // Asking for the video pays nothing by itself; the coins depend on its closing.
  EXPECT_EQ(PlayerData::getJinBi(), 10);
  shop()->fanHui();
  // The shop is already left when the closing callback is run by hand, so the callback must
  // outlive the panel's being shown. It adds the reward to the stored balance: 10 + 200 = 210.
  ASSERT_TRUE(Common::get().callback_videoAdClosed);
  Common::get().callback_videoAdClosed(adInfo("b71e04a9c3d25f68", "REWARDED"));
  EXPECT_EQ(PlayerData::getJinBi(), 210);
  takeRecord();
  EXPECT_EQ(adClicks(1), 1);
  EXPECT_TRUE(inOrder(designEvents(), {"videoAdClosed_piFuShangDian"}));

  // From here on the same handler pays immediately, giving 210 + 200 = 410, and the open shop's
  // label must follow.
  engine::platform::setEditor(true);
  node("Canvas/node_ui/node_zhuYe")->setActive(true);
  open();
  toasts();
  shop()->kanShiPin();
  EXPECT_EQ(PlayerData::getJinBi(), 410) << "no video on the development host: the coins at once";
  EXPECT_EQ(toasts(), std::vector<std::string>{"Get gold coins 200"});
  EXPECT_EQ(text(std::string(kShop) + "/node_jinBi/text_zongJinBi"), "410");
}

TEST_F(SkinShopTest, StoredSkinsTheGameNeverWritesAreRepairedInTheOpen) {
  // Each row gives the stored values and what they become. A worn skin that is unknown or not
  // owned is replaced by the first real skin in the owned list, so ndog_3 alone yields ndog_3. If
  // the list holds no real skin, ndog_1 is added and worn. Entries are never removed: "junk,,x"
  // becomes "junk,,x,ndog_1".
  struct Case {
    const char* owned;
    const char* selected;
    const char* ownedAfter;
    const char* wornAfter;
  } cases[] = {
      {"ndog_1,ndog_3", "ndog_99", "ndog_1,ndog_3", "ndog_1"},  // not in the table
      {"ndog_1,ndog_3", "ndog_5", "ndog_1,ndog_3", "ndog_1"},   // in the table, not owned
      {"ndog_3", "", "ndog_3", "ndog_3"},                        // nothing selected
      {"", "ndog_2", "ndog_1", "ndog_1"},                        // nothing owned: the first skin again
      {"junk,,x", "junk", "junk,,x,ndog_1", "ndog_1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.owned) + " / " + c.selected);
    PlayerData::setYiJieSuoPiFu(c.owned);
    PlayerData::setDangQianXuanZePiFu(c.selected);
    // Empties the log so that the later check sees only lines written from here on.
    engine::log::takeRecent();
    // The repair happens when the home screen is shown. It is already showing when a new round
    // starts, so it has to be hidden first.
    node("Canvas/node_ui/node_zhuYe")->setActive(false);
    node("Canvas/node_ui/node_zhuYe")->setActive(true);
    EXPECT_EQ(PlayerData::getYiJieSuoPiFu(), c.ownedAfter);
    EXPECT_EQ(PlayerData::getDangQianXuanZePiFu(), c.wornAfter);
    EXPECT_EQ(component<engine::Image>("Canvas/node_ui/node_zhuYe/img_mao")->picture.path,
              std::string("Img/renWu/") + c.wornAfter + "_4");
    EXPECT_FALSE(engine::log::takeRecent().empty()) << "the repair is logged";
    open();
    // Opening the shop on the repaired values confirms that it marks the same skin as worn as the
    // home screen does.
    EXPECT_TRUE(active(cell(c.wornAfter) + "/img_gou"));
    shop()->fanHui();
  }
}

}  // namespace
