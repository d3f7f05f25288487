# shellcheck shell=bash
# Input scripts that more than one road plays (a road and the kill sweep of
# its writes), each printed to standard output. Sourced by the roads that use
# them, after lib.sh; each takes the account's login name and password.

# The relief button's money-box link, breaking the box (its V币 price), one
# draw of the lottery button's wheel.
free_wealth_input() {
  cat <<JSON
{"steps": [{"wait": 0.5}, $(login_steps "$1" "$2"),
  {"tap": "ReliefBtnLayer"}, {"wait": 1}, {"tap": "money_box_btn"}, {"wait": 1.5},
  {"tap": "box_btn"}, {"wait": 0.5}, {"tap": "btn_ok"}, {"wait": 5},
  {"tap": "LotteryBtnLayer"}, {"wait": 2}, {"tap": "draw_btn"}, {"wait": 12}]}
JSON
}

# The bank by its button, logged in with the bank password of zeph.json; from
# 20000 in hand: - twice (to 8000 in hand), deposit 12000; + once (to 18000),
# withdraw 10000.
bank_input() {
  cat <<JSON
{"steps": [{"wait": 0.5}, $(login_steps "$1" "$2"),
  {"tap": "BankBtnLayer"}, {"wait": 1},
  {"type": "bank_pwd_textfield", "text": "$(setting zeph.json localPlaza newAccount bankPassword)"}, {"tap": "login_btn"}, {"wait": 1},
  {"tap": "cut_btn"}, {"tap": "cut_btn"}, {"tap": "deposit_btn"}, {"wait": 1.5},
  {"tap": "add_btn"}, {"tap": "withdraw_btn"}, {"wait": 1.5}]}
JSON
}

# The add-V币 button's gold page: the 700 V币 pack paid through the local
# payment channel; the tools page: two small horns for wealth.
shop_input() {
  cat <<JSON
{"steps": [{"wait": 0.5}, $(login_steps "$1" "$2"),
  {"tap": "add_gold_btn"}, {"wait": 1}, {"tap": "gold_3"}, {"wait": 3},
  {"tap": "shop_btn_tool"}, {"wait": 1}, {"tap": "tool_3"}, {"wait": 1}, {"tap": "plus_btn"}, {"wait": 0.3},
  {"tap": "buy_btn"}, {"wait": 3}]}
JSON
}

# The message button's mail list: the last mail row drawn (the oldest mail
# still listed, an unread one with diamonds) read and collected in its
# detail, then the rest collected at once; back to the lobby. Steps to put
# after a login.
mail_collect_steps() {
  cat <<JSON
  {"tap": "MessageBtnLayer"}, {"wait": 1.5},
  {"tap": "mail_bg_image"}, {"wait": 1}, {"tap": "receive_btn"}, {"wait": 4.5},
  {"tap": "receive_btn"}, {"wait": 4.5}, {"back": true}, {"wait": 1}
JSON
}
