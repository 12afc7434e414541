#include "engine/vocabulary.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace orvane::engine {
namespace {

const std::unordered_set<std::string_view>& validTags() {
    static const std::unordered_set<std::string_view> tags = {
        "3d_add_group", "3d_anim", "3d_anim_stop", "3d_box_new", "3d_camera", "3d_canvas_hide",
        "3d_canvas_show", "3d_close", "3d_cylinder_new", "3d_debug", "3d_debug_bk", "3d_debug_camera",
        "3d_delete", "3d_delete_all", "3d_event", "3d_event_delete", "3d_event_start", "3d_event_stop",
        "3d_fps_control", "3d_gyro", "3d_gyro_stop", "3d_helper", "3d_hide", "3d_hide_all",
        "3d_image_new", "3d_init", "3d_model_new", "3d_motion", "3d_new_group", "3d_scene", "3d_show",
        "3d_sound", "3d_sphere_new", "3d_sprite_new", "3d_text_new", "anim", "apply_local_patch",
        "autoconfig", "autoload", "autosave", "autostart", "autostop", "awakegame", "back", "backlay",
        "bg", "bg2", "bgcamera", "bgmopt", "bgmovie", "body", "break_bgm", "breakgame", "button",
        "call", "camera", "cancelskip", "cg", "cg_image_button", "changevol", "chara", "chara_config",
        "chara_delete", "chara_face", "chara_hide", "chara_hide_all", "chara_layer", "chara_layer_mod",
        "chara_mod", "chara_move", "chara_new", "chara_part", "chara_part_reset", "chara_ptext",
        "chara_show", "chararemove", "charaset", "check_web_patch", "checkbox", "checkpoint",
        "clear_checkpoint", "clearclear", "clearfix", "clearstack", "clearsysvar", "clearvar",
        "clickable", "close", "closeconfirm_off", "closeconfirm_on", "cm", "commit",
        "config_record_label", "configdelay", "ct", "current", "cursor", "deffont", "delay", "dialog",
        "dialog_config", "dialog_config_filter", "dialog_config_ng", "dialog_config_ok", "display",
        "displaymenubutton", "edit", "else", "elsif", "emb", "endedit", "endhtml", "endif",
        "endignore", "endkeyframe", "endlink", "endmacro", "endmark", "endnolog", "endnowait",
        "endreplay", "endscript", "er", "erasemacro", "eval", "fadeinbgm", "fadeinse", "fadeoutbgm",
        "fadeoutse", "filter", "font", "for", "frame", "free", "free_filter", "free_layermode",
        "freeimage", "freelayer", "fuki_chara", "fuki_start", "fuki_stop", "glink", "glink_config",
        "glyph", "glyph_auto", "glyph_skip", "goto", "graph", "hidemenubutton", "hidemessage", "html",
        "if", "ignore", "image", "iscript", "jump", "kanim", "keyframe", "l", "label", "lang_set",
        "layermode", "layermode_movie", "layopt", "link", "load", "loadcss", "loading", "loading_log",
        "loadjs", "locate", "macro", "mark", "mask", "mask_off", "message_config", "mode_effect",
        "movie", "mpeg", "mtext", "nolog", "nowait", "p", "pausebgm", "pausese", "playbgm", "playse",
        "plugin", "popopo", "position", "position_filter", "preload", "ptext", "pushlog", "qr_config",
        "qr_define", "quake", "quake2", "r", "replay_image_button", "reset_camera", "resetdelay",
        "resetfont", "resumebgm", "resumese", "return", "rollback", "ruby", "s", "save_img", "saveimg",
        "saveinfo", "savesnap", "screen_full", "script", "se", "seopt", "set_resizecall", "setreplay",
        "setsave", "showload", "showlog", "showmenu", "showmenubutton", "showsave", "skipstart",
        "skipstop", "sleepgame", "speak_off", "speak_on", "start_keyconfig", "stop", "stop_bgcamera",
        "stop_bgmovie", "stop_kanim", "stop_keyconfig", "stop_xanim", "stopanim", "stopbgm", "stopse",
        "sysview", "text", "title", "trace", "trans", "unload", "vchat_chara", "vchat_config",
        "vibrate", "vibrate_stop", "voconfig", "vostart", "vostop", "wa", "wait", "wait_bgmovie",
        "wait_camera", "wait_cancel", "wait_preload", "waits", "wbgm", "web", "wse", "wt", "xanim",
        "xchgbgm",
    };
    return tags;
}

const std::unordered_map<std::string_view, std::vector<std::string_view>>& requiredParams() {
    static const std::unordered_map<std::string_view, std::vector<std::string_view>> params = {
        {"graph", {"storage"}},   {"macro", {"name"}},      {"loadjs", {"storage"}},
        {"bg", {"storage"}},      {"bg2", {"storage"}},     {"movie", {"storage"}},
        {"bgmovie", {"storage"}}, {"preload", {"storage"}}, {"playse", {"storage"}},
        {"playbgm", {"storage"}},
    };
    return params;
}

}  // namespace

bool IsBuiltInTag(std::string_view tagName) {
    return validTags().count(tagName) != 0;
}

const std::unordered_set<std::string_view>& BuiltInTagNames() {
    return validTags();
}

std::size_t BuiltInTagCount() {
    return validTags().size();
}

const std::vector<std::string_view>& RequiredParams(std::string_view tagName) {
    static const std::vector<std::string_view> none;
    const auto& params = requiredParams();
    const auto it = params.find(tagName);
    return it == params.end() ? none : it->second;
}

}  // namespace orvane::engine
