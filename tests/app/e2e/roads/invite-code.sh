# shellcheck shell=bash
# Zeph edition: the more bar's Recommend button opens the invite-code dialog; a save
# with nothing typed sends nothing, a code of the deployment binds once and pays its
# wealth; the button then says the code is bound instead of opening the dialog.
settings zeph "$(one_account Inviter invite-pass)" >zeph.json
code=VEXO2026  # one of the shared local plaza's codes (settings/local-plaza.json)
more='{"wait": 5.5}, {"tap": "PluginMoreLayer/root/btn"}, {"wait": 1}'
play 1 30 zeph.json account < <(steps "$(login_steps Inviter invite-pass)" \
  "$more, {\"tap\": \"RecommendBtnLayer\"}, {\"wait\": 1.5}, {\"tap\": \"save_btn\"}, {\"wait\": 0.5}" \
  "{\"type\": \"code_textfield\", \"text\": \"$code\"}, {\"tap\": \"save_btn\"}, {\"wait\": 2}" \
  "$more, {\"tap\": \"RecommendBtnLayer\"}, {\"wait\": 1}")
[ "$(grep -c "local plaza: user $user bound an invite code" err-1.txt)" = 1 ] || fail "the code was not bound once"
account_check "$user" "the account does not keep the bound code and its wealth" "$code" <<'PY'
assert a["features"]["inviteCode"]["code"] == args[0], a.get("features")
assert a["wealth"] == plaza("zeph.json")["newAccount"]["wealth"] + 2000, a["wealth"]
PY
grep -q 'InviteCodeLayer' out-1.txt && fail "the dialog is still open after the bind"
