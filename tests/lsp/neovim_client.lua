-- Opens a scenario file in headless Neovim, starts orvane-lsp with Neovim's built-in client and
-- writes the diagnostics it received, one per line, to $ORVANE_OUT.
local root = os.getenv('ORVANE_PROJECT')
local out = io.open(os.getenv('ORVANE_OUT'), 'w')
vim.cmd('edit ' .. vim.fn.fnameescape(root .. '/scenario/first.ks'))
local buffer = vim.api.nvim_get_current_buf()
local client = vim.lsp.start_client({
  name = 'orvane',
  cmd = { os.getenv('ORVANE_LSP_BIN') },
  root_dir = root,
})
vim.lsp.buf_attach_client(buffer, client)
local arrived = vim.wait(20000, function() return #vim.diagnostic.get(buffer) > 0 end, 20)
if not arrived then
  out:write('no diagnostics\n')
else
  local items = vim.diagnostic.get(buffer)
  table.sort(items, function(a, b) return a.lnum < b.lnum end)
  for _, d in ipairs(items) do
    local code = d.user_data and d.user_data.lsp and d.user_data.lsp.code or d.code or ''
    out:write(string.format('%d:%d-%d %s %s %s\n', d.lnum, d.col, d.end_col, d.severity, d.source, code))
  end
end
out:close()
vim.lsp.stop_client(client)
vim.wait(2000, function() return vim.lsp.get_client_by_id(client) == nil end, 20)
vim.cmd('qa!')
