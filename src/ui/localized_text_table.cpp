/*
 * Holds the interface words in a compile-time table and answers lookups by key, variant and
 * language. Find picks the row and TextIn picks the language within it; Text chains the two. The
 * key list is derived from the same rows during compilation, so it cannot drift from them.
 * Everything handed out points into constant storage, which lets callers keep rows, spans and
 * texts without copying them.
 */
#include "ui/localized_text_table.h"

#include <algorithm>

namespace {

// The texts of a row stand in the order of the Language enum, so a word in the wrong place shows
// up under another language. Keys are identifiers and not the English wording: START reads "PLAY"
// and RESTART reads "RETRY". The array size must follow the number of rows: too many rows do not
// compile, while too few leave blank rows at the end that would count as keys.
constexpr std::array<LocalizedText, 33> kEntries = {{
    {"LANGUAGE", 0,
     {"ENGLISH", "РУССКИЙ", "DEUTSCH", "简体中文", "ESPAÑOL", "FRANÇAIS",
      "ITALIANO", "PORTUGUÊS", "日本語", "한국어", "繁體中文"}},
    {"START", 0,
     {"PLAY", "НАЧАТЬ", "START", "开始", "INICIO", "COMMENCER",
      "AVVIA", "COMEÇAR", "始める", "시작", "開始"}},
    {"OPTIONS", 0,
     {"OPTIONS", "НАСТРОЙКИ", "OPTIONEN", "选项", "OPCIONES", "OPTIONS",
      "OPZIONI", "OPÇÕES", "オプション", "옵션", "選項"}},
    {"QUIT", 0,
     {"QUIT", "ВЫХОД", "BEENDEN", "退出", "SALIR", "QUITTER",
      "ESCI", "SAIR", "終了", "종료", "退出"}},
    {"BACK", 0,
     {"BACK", "НАЗАД", "ZURÜCK", "返回", "ATRÁS", "RETOUR",
      "INDIETRO", "VOLTAR", "バック", "뒤로", "後退"}},
    {"SOUND", 0,
     {"SOUND", "ЗВУК", "TONEFFEKTE", "声音", "SONIDO", "SON",
      "SUONO", "SOM", "音", "사운드", "聲音"}},
    {"MUSIC", 0,
     {"MUSIC", "МУЗЫКА", "MUSIK", "音乐", "MÚSICA", "MUSIQUE",
      "MUSICA", "MÚSICA", "音楽", "음악", "音樂"}},
    {"VIBRATE", 0,
     {"VIBRATE", "ВИБРИРОВАТЬ", "VIBRIEREN", "震动", "VIBRACIÓN", "VIBRATIONS",
      "VIBRAZIONE", "VIBRAR", "振動する", "진동", "振動"}},
    {"VIDEO", 0,
     {"VIDEO", "ВИДЕО", "VIDEO", "视频", "VIDEO", "VIDÉO",
      "VIDEO", "VÍDEO", "ビデオ", "비디오", "視頻"}},
    {"CONTROLS", 0,
     {"CONTROLS", "УПРАВЛЕНИЕ", "STEUERUNG", "控制", "CONTROLES", "CONTRÔLES",
      "CONTROLLI", "CONTROLES", "操作", "컨트롤", "控制"}},
    {"APPLY", 0,
     {"APPLY", "ПРИНЯТЬ", "ANWENDEN", "应用", "APLICAR", "APPLIQUER",
      "APPLICA", "APLICAR", "適用", "적용하기", "套用"}},
    {"FULLSCREEN", 0,
     {"FULLSCREEN", "ПОЛНОЭКРАННЫЙ", "VOLLBILD", "全屏", "PANTALLA COMPLETA", "PLEIN ÉCRAN",
      "SCHERMO INTERO", "TELA CHEIA", "全スクリーン", "전체화면", "全屏"}},
    {"VSYNC", 0,
     {"VSYNC", "ВЕРТИКАЛЬНАЯ СИНХРОНИЗАЦИЯ", "VERTIKALE SYNCHRONISATION", "垂直同步", "SINC. V", "V-SYNC",
      "VSYNC", "SINCRONIZAÇÃO VERTICAL", "垂直同期", "수직 동기신호", "垂直同步"}},
    {"CUSTOM", 0,
     {"CUSTOM", "ИЗМЕНЕНИЕ", "ANPASSEN", "更改", "PERSONALIZAR", "CUSTOMISER",
      "PERSONALIZZATO", "PERSONALIZAR", "カスタム", "맞춤형", "自訂"}},
    {"DEFAULT", 0,
     {"DEFAULT", "ПО УМОЛЧАНИЮ", "STANDARD", "默认", "QUITAR PERSONALIZACIÓN", "PAR DÉFAUT",
      "PREDEFINITO", "PADRÃO", "デフォルト", "기본", "默認"}},
    {"RESUME", 0,
     {"RESUME", "ПРОДОЛЖИТЬ", "FORTSETZEN", "恢复", "CONTINUAR", "CONTINUER",
      "RIPRENDI", "CONTINUAR", "再開する", "계속하기", "繼續"}},
    {"ENDROUND", 0,
     {"END ROUND", "ЗАВЕРШИТЬ РАУНД", "RUNDE BEENDEN", "结束回合", "FINALIZAR RONDA", "TERMINER LA PARTIE",
      "FINISCI TURNO", "ENCERRAR PARTIDA", "エンドラウンド", "라운드 종료", "結束回合"}},
    {"LEADERBOARD", 0,
     {"LEADERBOARD", "ДОСКА ЛИДЕРОВ", "BESTENLISTE", "高分 排行榜", "TABLA DE CLASIF.", "CLASSEMENT",
      "CLASSIFICA", "CLASSIFICAÇÃO", "リーダーボード", "점수판", "排行榜"}},
    {"RESTART", 0,
     {"RETRY", "ПЕРЕЗАПУСК", "NEUSTART", "重新开始", "REINICIAR", "RECOMMENCER",
      "RIAVVIA", "REINICIAR", "リトライ", "다시 시작", "再試一次"}},
    {"SURVIVAL", 0,
     {"SURVIVAL", "ВЫЖИВАНИЕ", "ÜBERLEBE", "存活", "SOBREVIVIR", "SURVIE",
      "SOPRAVVIVENZA", "SOBREVIVÊNCIA", "サバイバル", "생존하다", "生存"}},
    {"CHALLENGES", 0,
     {"CHALLENGES", "ИСПЫТАНИЯ", "HERAUSFORDERUNG", "挑战", "DESAFÍO", "DÉFIS",
      "SFIDE", "DESAFIOS", "チャレンジ", "도전", "挑戰"}},
    {"SHARE", 0,
     {"SHARE", "ПОДЕЛИТЬСЯ", "TEILEN", "分享", "COMPARTIR", "PARTAGER",
      "CONDIVIDI", "COMPARTILHAR", "シェア", "공유하다", "分享"}},
    {"BEST", 0,
     {"BEST", "ЛУЧШИЙ", "BESTE", "最佳", "PUNTAJE ALTO", "SCORE ÉLEVÉ",
      "PUNTEGGIO PIÙ ALTO", "PONTUAÇÃO MÁXIMA", "ハイスコア", "최고 점수", "最佳"}},
    {"LAST", 0,
     {"LAST", "ПОСЛЕДНИЙ", "LETZTE", "上次", "ÚLTIMA", "DERNIÈRE",
      "ULTIMO", "ÚLTIMO", "前回", "최근", "上次"}},
    {"INCOMPLETE", 0,
     {"INCOMPLETE", "НЕ ПРОЙДЕНО", "UNVOLLSTÄNDIG", "未完成", "INCOMPLETO", "INCOMPLET",
      "INCOMPLETO", "INCOMPLETO", "未完成", "미완료", "未完成"}},
    {"NEW", 0,
     {"NEW", "НОВЫЙ", "NEUER", "新的", "NUEVO", "NOUVEAU",
      "NUOVO", "NOVO", "新着", "새로운", "新的"}},
    {"PLAYER", 0,
     {"PLAYER", "ИГРОК", "SPIELER", "角色", "JUGADOR", "JOUEUR",
      "GIOCATORE", "JOGADOR", "プレーヤー", "플레이어", "玩家"}},
    {"UNLOCKED", 0,
     {"UNLOCKED", "РАЗБЛОКИРОВАН", "ENTSPERRT", "已解锁", "DESBLOQUEADO", "DÉBLOQUÉ",
      "SBLOCCATO", "DESBLOQUEADO", "ロック解除", "잠금 해제됨", "已解鎖"}},
    {"REPLAY", 0,
     {"REPLAY", "ПОВТОР", "WIEDERHOLUNG", "回放", "REPETICIÓN", "REVOIR",
      "RIVEDI", "REPLAY", "リプレイ", "리플레이", "重播"}},
    {"DAILY", 0,
     {"DAILY", "ТРАССА ДНЯ", "TAGESSTRECKE", "每日赛道", "PISTA DIARIA", "PISTE DU JOUR",
      "PISTA DEL GIORNO", "PISTA DO DIA", "デイリー", "오늘의 트랙", "每日賽道"}},
    {"GHOST", 0,
     {"GHOST", "ПРИЗРАК", "GEIST", "幽灵", "FANTASMA", "FANTÔME",
      "FANTASMA", "FANTASMA", "ゴースト", "고스트", "幽靈"}},
    {"LEADERTOGGLE", 0,
     {"GLOBAL", "ГЛОБАЛЬНЫЙ", "WELTWEIT", "全球的", "MUNDIAL", "MONDIAL",
      "MONDIALE", "MUNDIAL", "世界的に", "세계적인", "全球的"}},
    {"LEADERTOGGLE", 1,
     {"FRIENDS", "ДРУЗЬЯ", "FREUNDE", "朋友们", "AMIGOS", "AMIS",
      "AMICI", "AMIGOS", "フレンズ", "친구", "朋友們"}},
}};

// Counts the rows with variant 0, which gives the number of distinct keys as long as each key has
// exactly one such row. The 33 rows here give 32, since LEADERTOGGLE's second row has variant 1.
// It is constexpr because the result serves as an array size.
constexpr std::size_t CountKeys() {
    return std::ranges::count(kEntries, 0, &LocalizedText::variant);
}

// Copies the keys in table order, using the same variant 0 test as CountKeys. The two tests must
// stay alike: a looser one here would write past the array, a stricter one would leave empty keys
// at its end.
constexpr std::array<std::string_view, CountKeys()> CollectKeys() {
    std::array<std::string_view, CountKeys()> keys{};
    std::size_t next = 0;
    for (const LocalizedText& entry : kEntries) {
        if (entry.variant == 0) {
            keys[next++] = entry.key;
        }
    }
    return keys;
}

// Evaluated during compilation, so the list is ready before any code runs and needs no set-up
// call.
constexpr std::array<std::string_view, CountKeys()> kKeys = CollectKeys();

}  // namespace

std::span<const LocalizedText> LocalizedTextTable::Entries() {
    return kEntries;
}

std::span<const std::string_view> LocalizedTextTable::Keys() {
    return kKeys;
}

// Scans the rows from the top and needs an exact match of both key, including case, and variant. A
// known key with a variant it lacks, such as QUIT with 1, gives null and does not fall back to
// variant 0.
const LocalizedText* LocalizedTextTable::Find(std::string_view key, int variant) {
    const auto found = std::ranges::find_if(kEntries, [&](const LocalizedText& entry) {
        return entry.key == key && entry.variant == variant;
    });
    // The address is that of the table row itself, so it stays valid and can be passed to TextIn
    // again after a language change without a new search.
    return found == kEntries.end() ? nullptr : &*found;
}

// Text("QUIT", 2) finds the QUIT row and takes its third text, "BEENDEN". A failed search needs no
// check here, because TextIn accepts the null that Find returns.
std::optional<std::string_view> LocalizedTextTable::Text(std::string_view key, int language, int variant) {
    return TextIn(Find(key, variant), language);
}

std::optional<std::string_view> LocalizedTextTable::TextIn(const LocalizedText* entry, int language) {
    // The language is checked before it is used as an index, so a bad saved value such as -1 or 11
    // gives no text instead of reading outside the row.
    if (entry == nullptr || !IsLanguage(language)) {
        return std::nullopt;
    }
    return entry->texts[static_cast<std::size_t>(language)];
}

// Valid values run from 0 to kLanguageCount - 1, that is 0 to 10. The constant also sets the
// length of each row's texts, so it has to grow together with the Language enum.
bool LocalizedTextTable::IsLanguage(int language) {
    return language >= 0 && language < kLanguageCount;
}

// Simplified Chinese, Traditional Chinese and Japanese each get a script of their own although
// they share many characters, since the preferred glyph forms differ between them.
engine::Script LocalizedTextTable::ScriptOf(int language) {
    switch (language) {
        case kRussian: return engine::Script::Cyrillic;
        case kChineseSimplified: return engine::Script::SimplifiedChinese;
        case kJapanese: return engine::Script::Japanese;
        case kKorean: return engine::Script::Korean;
        case kChineseTraditional: return engine::Script::TraditionalChinese;
        // Covers English, German, Spanish, French, Italian and Portuguese as well as numbers out
        // of range. A new language with another script needs its own case, or its labels will ask
        // for Latin.
        default: return engine::Script::Latin;
    }
}
