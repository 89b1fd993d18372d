-- it's a function whose body stands between dollar quotes
create table hk_dollar (id integer, note text);
create function hk_dollar_add(n integer) returns integer as $$
begin
  -- the body's own comment; it's kept
  insert into hk_dollar values (n, 'added; it''s');
  return n + 1;
end;
$$ language plpgsql;
insert into hk_dollar values (1, $tag$a;'$$b$tag$); insert into hk_dollar values (2, 'two');
select hk_dollar_add(10) as added;
select id, note from hk_dollar order by id;
drop function hk_dollar_add(integer);
drop table hk_dollar;
