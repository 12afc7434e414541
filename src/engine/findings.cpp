/*
 * Holds the fixed table of rules and the helpers that locate a finding on its line. AllRules
 * builds the table once. FindRule looks a rule up by id, and SeverityOf and IsAdvisory read from
 * it, falling back to Warning and false for an unknown id. ReplacementValue rewrites a hint's
 * candidate path as the value to write. ReplacementSpan finds where that value sits on the line.
 * SpanOnLine clamps byte offsets and counts their UTF-16 positions.
 */
#include "engine/findings.h"

#include <algorithm>

#include "engine/unicode_text.h"

namespace orvane::engine {

const std::vector<RuleInfo>& AllRules() {
  // A function-local static, built on the first call. Entries that give no severity take Warning,
  // and entries that give no advisory flag take false.
  static const std::vector<RuleInfo> rules = {
      {rules::kUnknownTag, "■", "不正タグ",
       "ゲームエンジンのタグでも、プラグインが登録したタグでも、プロジェクトのマクロでもないタグです。ゲームはこのタグ"
       "で止まります。",
       "タグ名の綴りを直すか、[macro] またはプラグインで定義してください。", Severity::Error},
      {rules::kMissingAttribute, "◆", "必須属性不足",
       "このタグに必要な属性（storage、name など）が書かれていないか空です。", "必要な属性と値を書き足してください。"},
      {rules::kMissingAudio, "□", "不足SE/BGM", "効果音または BGM のファイルが、ゲームが読みに行く場所にありません。",
       "ファイルを sound または bgm フォルダに置くか、storage の値を直してください。"},
      {rules::kMissingImage, "◆", "不足画像", "画像ファイルが、ゲームが読みに行く場所にありません。",
       "ファイルを置くか、値（フォルダ名・大文字小文字・拡張子）を直してください。"},
      {rules::kMissingFile, "◆", "不足素材",
       "動画・スクリプト・スタイルシート・ページ・データなどのファイルが、ゲームが読みに行く場所にありません。",
       "ファイルを置くか、値を直してください。"},
      {rules::kMissingPlugin, "◆", "不足プラグイン",
       "[plugin] が読み込むプラグインのフォルダまたは init.ks がありません。",
       "others/plugin にプラグインを置くか、name を直してください。"},
      {rules::kMissingScenario, "◆", "遷移先シナリオ不存在",
       "jump・call・link などの遷移先シナリオファイルがありません。",
       "scenario フォルダのファイル名に合わせて storage を直してください。"},
      {rules::kMissingLabel, "◆", "遷移先ラベル不存在",
       "遷移先のシナリオに、target のラベル（*で始まる行）がありません。",
       "ラベル名を直すか、遷移先にラベルを書いてください。"},
      {rules::kUnclosedQuote, "◆", "引用符が閉じられていません",
       "タグの中で引用符が閉じられないまま行が終わっています。ゲームは最後の ] を捨てて読み続けます。",
       "値を閉じる引用符を書き足してください。"},
      {rules::kNotUtf8, "◆", "UTF-8ではありません",
       "このファイルは UTF-8 "
       "ではない文字コードで書かれています。ゲーム内では文字化けし、別の文字コードで書かれた名前は一致しません。",
       "ファイルを UTF-8 で保存し直してください。"},
      {rules::kUnknownAttribute, "", "未知の属性",
       "ゲームエンジンのタグが受け取らない属性です。エンジンはこの属性を読まずに進むため、綴りを誤った属性は黙って無視"
       "されます。",
       "属性名の綴りを直してください（候補があれば「もしかして」に示します）。", Severity::Warning, true},
      {rules::kUnreachableLabel, "", "到達しないラベル",
       "タイトルから始まるどの経路（jump・call・選択肢・続けて読み進む流れ・スクリプトからの呼び出し）からも到達しない"
       "ラベルです。編集で切り離された場面や、名前を誤った選択肢の行き先であることがあります。",
       "このラベルへ進む jump や選択肢を書くか、使わない場面なら削除してください。", Severity::Warning, true},
      {rules::kUnreachableFile, "", "到達しないシナリオファイル",
       "どの経路からも、このファイルのどのラベルにも到達しません。",
       "このファイルへ進む jump・call・選択肢を書くか、使わないファイルなら削除してください。", Severity::Warning,
       true},
      {rules::kEndlessLoop, "", "終わらないループ",
       "条件なしの jump と読み進む流れだけで同じ場面に戻り、途中にクリック待ち・時間待ち・条件・選択肢・表示する文章が"
       "ありません。ゲームはここで止まります。",
       "ループの途中に [p] や [wait] などの待ちを入れるか、cond で抜ける条件を書いてください。", Severity::Warning,
       true},
      {rules::kVariableNeverSet, "", "設定されない変数",
       "cond・[if]・&・[emb]・スクリプトなどで読んでいる変数に、プロジェクトのどこ（[eval]・[iscript]・入力欄・others "
       "の .js）でも値を設定していません。名前の綴り違いでは分岐が決して成り立たず、誰も気づきません。",
       "値を設定している変数名に綴りを合わせてください（候補があれば「もしかして」に示します）。読むだけで良い場合は "
       "f.x || 0 のように既定値を書いてください。",
       Severity::Warning, true},
      {rules::kVariableNeverRead, "", "読まれない変数",
       "値を設定している変数を、プロジェクトのどこでも読んでいません。読む側の綴り違いか、使われなくなった変数です。",
       "読む側の変数名を確かめるか、使わない設定なら削除してください。", Severity::Hint, true},
      {rules::kMacroParameterUnused, "", "マクロが読まない属性",
       "マクロの呼び出しが渡している属性を、マクロの本文（mp.x・%x・*）は読みません。渡した値は黙って捨てられます。",
       "本文が読む属性名に合わせてください（候補があれば「もしかして」に示します）。", Severity::Warning, true},
      {rules::kMacroParameterMissing, "", "マクロに渡していない属性",
       "マクロの本文が既定値なし（%x|既定値 ではない %x、または mp.x）で読む属性を、この呼び出しは渡していません。",
       "呼び出しに属性を書き足すか、本文に %x|既定値 のように既定値を書いてください。", Severity::Warning, true},
  };
  return rules;
}

const RuleInfo* FindRule(std::string_view id) {
  // A linear scan that compares text, not pointers, so any string equal to an id finds its rule.
  for (const RuleInfo& rule : AllRules()) {
    if (id == rule.id) return &rule;
  }
  return nullptr;
}

Severity SeverityOf(std::string_view ruleId) {
  const RuleInfo* rule = FindRule(ruleId);
  return rule ? rule->severity : Severity::Warning;
}

bool IsAdvisory(std::string_view ruleId) {
  const RuleInfo* rule = FindRule(ruleId);
  return rule && rule->advisory;
}

std::string ReplacementValue(std::string_view value, std::string_view requested, std::string_view candidate) {
  std::string written = ForwardSlashes(value);
  while (written.starts_with("./")) written.erase(0, 2);
  // Worked case: value "./chara/a.png" becomes "chara/a.png", and requested "fgimage/chara/a.png"
  // ends with it. Folder is then "fgimage/", and candidate "fgimage/chara/A.png" yields
  // "chara/A.png".
  if (written.empty() || written.size() > requested.size() || !requested.ends_with(written)) return {};
  const std::string_view folder = requested.substr(0, requested.size() - written.size());
  // This rejects a match that begins inside a name. For example, "chara.png" at the end of
  // "fgimage/achara.png" leaves folder "fgimage/a".
  if (!folder.empty() && folder.back() != '/') return {};
  // A candidate in another folder, such as "bgimage/x.png", gives an empty result.
  if (!candidate.starts_with(folder)) return {};
  return std::string(candidate.substr(folder.size()));
}

std::optional<LineSpan> ReplacementSpan(const Finding& finding) {
  if (finding.hintReplacement.empty() || finding.hintValue.empty()) return std::nullopt;
  // The first occurrence of the written value within the finding's bytes is the one taken.
  const std::size_t at = finding.source.find(finding.hintValue);
  if (at == std::string::npos) return std::nullopt;
  LineSpan span;
  span.byteStart = finding.span.byteStart + at;
  span.byteEnd = span.byteStart + finding.hintValue.size();
  // The UTF-16 start is the span's own UTF-16 start plus the UTF-16 length of the source text
  // before the match.
  span.utf16Start = finding.span.utf16Start + Utf16Length(std::string_view(finding.source).substr(0, at));
  span.utf16End = span.utf16Start + Utf16Length(finding.hintValue);
  return span;
}

LineSpan SpanOnLine(std::string_view line, std::size_t byteStart, std::size_t byteEnd) {
  // Offsets past the line are clamped, end first and then start to end. Out-of-range input
  // therefore gives a shortened or empty span instead of an out-of-range substring.
  byteEnd = std::min(byteEnd, line.size());
  byteStart = std::min(byteStart, byteEnd);
  LineSpan span;
  span.byteStart = byteStart;
  span.byteEnd = byteEnd;
  span.utf16Start = Utf16Length(line.substr(0, byteStart));
  span.utf16End = span.utf16Start + Utf16Length(line.substr(byteStart, byteEnd - byteStart));
  return span;
}

}  // namespace orvane::engine
