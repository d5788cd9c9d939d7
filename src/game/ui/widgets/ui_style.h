// The interface's one look: palette, font sizes and spacings shared by every panel, so the HUD reads the
// same everywhere and stays legible on a phone held at arm's length (nothing below 14 px on the
// 540 × 960 design canvas, presses of at least 48 px where there is room, 44 px in the tightest strips).
#pragma once

#include "engine/core/color.h"

namespace bastivor {

struct UiStyle {
  // Panels and surfaces.
  static constexpr engine::Color panel{0.08f, 0.10f, 0.15f, 0.90f};
  static constexpr engine::Color panelSolid{0.10f, 0.12f, 0.18f, 1.f};
  static constexpr engine::Color panelEdge{0.27f, 0.33f, 0.45f, 1.f};
  static constexpr engine::Color dimmer{0.f, 0.f, 0.f, 0.6f};       // behind a modal dialog
  static constexpr engine::Color track{0.03f, 0.04f, 0.07f, 0.9f};  // empty part of a bar

  // Buttons: a face over a darker lip, so they read as raised; pressing tints the face.
  static constexpr engine::Color buttonFace{0.24f, 0.47f, 0.80f, 1.f};
  static constexpr engine::Color buttonLip{0.11f, 0.22f, 0.42f, 1.f};
  static constexpr engine::Color buttonPressed{0.72f, 0.72f, 0.78f, 1.f};    // tint while held
  static constexpr engine::Color buttonDisabled{0.55f, 0.55f, 0.60f, 0.8f};  // tint when it cannot be used
  static constexpr engine::Color tabFace{0.17f, 0.21f, 0.30f, 1.f};
  static constexpr engine::Color tabSelected{0.95f, 0.72f, 0.20f, 1.f};  // the selected tab is not pressable
  static constexpr engine::Color dangerFace{0.78f, 0.26f, 0.22f, 1.f};
  static constexpr engine::Color confirmFace{0.25f, 0.65f, 0.35f, 1.f};
  static constexpr engine::Color cardFace{0.29f, 0.40f, 0.58f, 1.f};  // a tray card that can be bought
  // A purchase that cannot be paid greys its face at this share of its lightness: darker, not only
  // colourless, so the two states differ at a glance.
  static constexpr float greyedLightness = 0.5f;

  // Text.
  static constexpr engine::Color text{0.96f, 0.96f, 0.98f, 1.f};
  static constexpr engine::Color textMuted{0.66f, 0.70f, 0.78f, 1.f};
  static constexpr engine::Color textDark{0.10f, 0.10f, 0.14f, 1.f};
  static constexpr engine::Color gold{1.f, 0.82f, 0.25f, 1.f};
  static constexpr engine::Color premium{0.45f, 0.85f, 1.f, 1.f};
  static constexpr engine::Color prestige{0.85f, 0.55f, 1.f, 1.f};

  // Stage progress.
  static constexpr engine::Color success{0.35f, 0.80f, 0.40f, 1.f};
  static constexpr engine::Color fail{0.90f, 0.30f, 0.25f, 1.f};

  // Price colours when the configuration gives none.
  static constexpr engine::Color barReady{0.35f, 0.80f, 0.40f, 1.f};
  static constexpr engine::Color barFilling{0.45f, 0.50f, 0.60f, 1.f};
  static constexpr engine::Color priceReady{1.f, 1.f, 1.f, 1.f};
  static constexpr engine::Color priceFilling{0.95f, 0.45f, 0.40f, 1.f};
  static constexpr engine::Color priceUnpayable{1.f, 0.72f, 0.68f, 1.f};  // light rose, readable on a greyed face

  // Font sizes in canvas pixels.
  static constexpr int fontTitle = 32;
  static constexpr int fontLarge = 26;
  static constexpr int fontBody = 21;
  static constexpr int fontSmall = 17;
  static constexpr int fontTiny = 15;      // the overlays along the battlefield's top, where room is tight
  static constexpr int fontSmallest = 14;  // what a long number or name may shrink to, and no further

  // Spacing in canvas pixels.
  static constexpr float safeTop = 20.f;  // clears a status bar or notch
  static constexpr float safeBottom = 10.f;
  static constexpr float safeSide = 12.f;
  static constexpr float gap = 8.f;
  static constexpr float lip = 5.f;        // depth of a button's lower edge
  static constexpr float minPress = 40.f;  // smallest side of anything pressed (about 7 mm on a phone)
};

}  // namespace bastivor
