"""The ads pieces of the generated data, with the helpers of make-level-templates.py passed in (`h`):

- templates/adnet/TestAds.json: what the test ad networks draw, a screen canvas over everything with the two
  banners (labelled rectangles, placed and sized by the network), the full-screen "test ad" overlay (countdown,
  close button) and the primary network's consent dialog;
- the HUD's "LevelAds" object: the rewarded-video reward (RewardedAdManager), the "+50$" offer that shows while
  a rewarded video is available (RewardOffer) and the level-start analytics event (AnalyticsCustomCallings);
- scene 0's ad objects: the facade (AdsWrapper) and the second network's handler (VideoAdsHandler).

Keys: the offer U; the overlay's close button F8; the consent dialog Y and N."""

AD_GREY = [0.82, 0.84, 0.88, 0.96]
AD_INK = [0.1, 0.1, 0.14, 1]
AD_SHEET = [0.02, 0.02, 0.04, 0.97]
AD_GREEN = [0.16, 0.55, 0.25, 0.96]


def _banner(h, name, oid, label_oid):
    # Placed by the network at its size and position; a border of its own so it reads as an ad.
    return h.obj(name, [h.rect([0.5, 1], [0.5, 1], [-160, -50], [160, 0]), h.image([0.2, 0.45, 0.85, 1])], [
        h.obj("Face", [h.rect([0, 0], [1, 1], [3, 3], [-3, -3]), h.image(AD_GREY, raycast=False)]),
        h.obj("Label", [h.rect(*h.STRETCH), h.text("test banner", 18, color=AD_INK)], oid=label_oid),
    ], active=False, oid=oid)


def _button(h, name, caption, r, operation, key, color=None):
    return h.obj(name, [h.rect(*r), h.image(color or h.BUTTON),
                        {"type": "Button", "fields": {"key": key, "onClick": [h.action("TestAds", "TestAdScreen", operation)]}}],
                 [h.label("Label", caption, 24, h.STRETCH)])


def test_ad_screen(h):
    full = h.obj("FullScreen", [h.rect(*h.STRETCH), h.image(AD_SHEET)], [
        h.label("Title", "TEST AD", 96, ([0.5, 0.5], [0.5, 0.5], [-500, 60], [500, 200]), color=h.ACCENT),
        h.label("Kind", "Interstitial", 36, ([0.5, 0.5], [0.5, 0.5], [-500, 0], [500, 60]), oid="kind"),
        h.label("Countdown", "Ends in 3", 28, ([0.5, 0.5], [0.5, 0.5], [-500, -70], [500, -20]), oid="countdown"),
        h.obj("Close", [h.rect([1, 1], [1, 1], [-96, -96], [-24, -24]), h.image(h.RED),
                        {"type": "Button", "fields": {"key": "F8", "onClick": [h.action("TestAds", "TestAdScreen", "Close")]}}],
              [h.label("Label", "X", 36, h.STRETCH)], active=False, oid="close"),
    ], active=False, oid="full")
    consent = h.obj("Consent", [h.rect([0.5, 0.5], [0.5, 0.5], [-400, -170], [400, 170]), h.image(AD_SHEET)], [
        h.label("Heading", "Your data, your choice", 34, ([0, 1], [1, 1], [20, -76], [-20, -20]), color=h.ACCENT),
        h.label("Body", "May the ad networks use data from this device to choose your ads?", 20,
                ([0, 1], [1, 1], [30, -150], [-30, -100])),
        h.label("Note", "The game's own analytics stay on this device either way.", 18,
                ([0, 1], [1, 1], [30, -200], [-30, -160]), color=[0.7, 0.72, 0.78, 1]),
        _button(h, "Allow", "Yes (Y)", ([0.5, 0], [0.5, 0], [-260, 24], [-20, 84]), "ConsentAllow", "Y", AD_GREEN),
        _button(h, "Deny", "No (N)", ([0.5, 0], [0.5, 0], [20, 24], [260, 84]), "ConsentDeny", "N"),
    ], active=False, oid="consent")
    refs = {"banner": "#banner", "bannerLabel": "#bannerLabel", "largeBanner": "#large", "largeBannerLabel": "#largeLabel",
            "fullScreen": "#full", "fullScreenKind": "#kind", "countdown": "#countdown", "closeButton": "#close",
            "consent": "#consent"}
    return {"root": h.obj("TestAds", [
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpace", "scaleMode": "ScaleWithScreenSize",
                                      "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortingOrder": 90}},
        {"type": "RectTransform"},
        {"type": "TestAdScreen", "fields": {k: {"ref": v} for k, v in refs.items()}},
    ], [_banner(h, "Banner", "banner", "bannerLabel"), _banner(h, "LargeBanner", "large", "largeLabel"), full, consent])}


def level_ads(h):
    """The HUD's ad pieces, under the counters at the top left (the object stays on; its button shows and hides)."""
    offer = h.obj("Plus50", [h.rect([0, 1], [0, 1], [0, -40], [100, 0]), h.image(AD_GREEN),
                             {"type": "Button", "fields": {"key": "U", "onClick": [
                                 h.action("#levelAds", "RewardedAdManager", "ShowRewardedAd", 1),
                                 h.action("#levelAds", "RewardOffer", "WatchRewardedVideo")]}}],
                  [h.label("Label", "+50$", 24, h.STRETCH)], active=False, oid="plus50")
    return h.obj("LevelAds", [h.rect([0, 1], [0, 1], [24, -350], [124, -310]),
                              {"type": "RewardedAdManager"},
                              {"type": "RewardOffer", "fields": {"button": {"ref": "#plus50"}}},
                              {"type": "AnalyticsCustomCallings"}], [offer], oid="levelAds")


def level_start_call(h):
    """The action that sends the level-start event (on the intro panel's start button)."""
    return h.action("#levelAds", "AnalyticsCustomCallings", "LevelStartCall")


def menu_ad_objects(h):
    return [h.obj("AdsWrapper", [{"type": "AdsWrapper"}]), h.obj("VideoAdsHandler", [{"type": "VideoAdsHandler"}])]


def write_all(h):
    h.write("adnet/TestAds.json", test_ad_screen(h))
