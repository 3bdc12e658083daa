/*
 * Sets the starting values a run needs where the zero or empty text given by GameState's
 * declaration won't do. It also writes some zeros outright, so those members are reset even on a
 * state already in use.
 */
#include "rules/game_state.h"

#include "game/screen_table.h"

namespace kl {

void applyBootDefaults(GameState& gs) {
    // Game shell (`app` and `versionname` belong to the platform query)
    gs.vbit = "x64";
    // Needs `vbit` set first; the result is "v.2.1.1 x64".
    gs.vver = "v.2.1.1 " + gs.vbit;
    gs.godo = 1;
    gs.mapx = mapxOf(ScreenId::LoadData);
    gs.mapgo = mapgoOf(ScreenId::Title);
    gs.switchmap = 1;
    gs.savegame = 1;
    gs.musicplay = 2;
    gs.ongacha = 1;
    gs.onarena = 1;
    gs.onongacha = 1;
    gs.adrewardready = 2;
    gs.mainadtimer = 100;

    // Character creation screen
    gs.backx = 1;

    // Studio
    gs.hiderbot = 1;
    gs.ontext = 0;

    // Progression, pets and gacha
    gs.levelnum = 1;
    gs.xpneed = 10;
    gs.xphigh = 0;
    gs.totalhp = 1;
    gs.totalatk = 1;
    gs.petpreview = 1;
    gs.petpetpage = 1;
    gs.gachapage = 1;
    gs.on6starpage = 1;
    // Placeholders only: the title entry sets the pet catalogue before any read.
    gs.pethp.fill(1);
    gs.petatk.fill(1);

    // Arena and battle
    gs.arenachoice = 1;
    gs.opponent = 1;
    gs.nextstagego = 1;
    gs.exitmap = 1;
    gs.autoretry = 1;
    gs.startautotimer = 2;
    gs.na = "Name";
    // Together with the name above, these equal a default CharacterLook, so `opponentLook` returns
    // exactly that until an opponent is set. A new look value must be added to this list, or it
    // starts at 0.
    for (std::int64_t* v : {&gs.he, &gs.sk, &gs.hz, &gs.hx, &gs.ey, &gs.ec, &gs.eb, &gs.wa, &gs.wc, &gs.wb, &gs.wd,
                            &gs.ar, &gs.ac, &gs.ca, &gs.cc, &gs.cb, &gs.cd, &gs.ha, &gs.hc, &gs.hb, &gs.hd, &gs.sa,
                            &gs.sc, &gs.sb, &gs.sd, &gs.mo, &gs.bl, &gs.br, &gs.ba, &gs.bb, &gs.po, &gs.pe, &gs.ps})
        *v = 1;

    // Online services
    gs.datatext = 1;
    gs.fails = 5;
    gs.transferonce = 1;
    gs.redeemgems = 0;
    gs.redeemtickets = 0;
    gs.redeemtickets2 = 0;
    gs.exporttimer = 0;
    gs.xnamex = "";
    // The import buffer has no pet or peton, matching the rows without an import pointer in the
    // slot table. Until it is filled, `applyImport` would write an empty name and 1 for the other
    // attributes it copies.
    for (std::int64_t* v :
         {&gs.xheightx,      &gs.xskincolor, &gs.xhair,        &gs.xhaircolor, &gs.xeyes,         &gs.xeyescolor,
          &gs.xeyescolorx,   &gs.xweapon,    &gs.xweaponcolor, &gs.xweaponx,   &gs.xweaponxcolor, &gs.xarmor,
          &gs.xarmorcolor,   &gs.xcape,      &gs.xcapecolor,   &gs.xcapex,     &gs.xcapexcolor,   &gs.xhat,
          &gs.xhatcolor,     &gs.xhatx,      &gs.xhatxcolor,   &gs.xshades,    &gs.xshadescolor,  &gs.xshadesx,
          &gs.xshadesxcolor, &gs.xmouth,     &gs.xblush,       &gs.xeyebrows,  &gs.xeyebrowon,    &gs.xeyebrowonx,
          &gs.xpose,         &gs.xwallpaper, &gs.xrarity,      &gs.xelement})
        *v = 1;
}

}  // namespace kl
